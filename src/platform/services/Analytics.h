#pragma once
// Analytics and crash reporting as the game sees them. The dependency check is asynchronous
// and its continuation runs on a worker thread; everything else is called from the main loop,
// and an event raised on another thread is queued and delivered on the main loop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kb {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// The SDK's application object, kept by the game once the dependencies are available.
struct AnalyticsApp {
  std::string name;
};

struct AnalyticsParameter {
  std::string name;
  std::string value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Checks (and where it can, fixes) what the SDK needs; `onDone` runs on a worker thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual std::shared_ptr<AnalyticsApp> DefaultApp() = 0;
  // May throw when the SDK cannot switch collection on.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // May throw; the caller catches.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  // Once per frame on the main loop.
  virtual void Poll() {}
};

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void SetCrashCollectionEnabled(bool enabled) = 0;
  virtual bool crashCollectionEnabled() const = 0;
  // A handled error: its kind (the exception's type) and message.
  virtual void ReportHandledError(const std::string& kind, const std::string& message) = 0;
};

}  // namespace kb
