#pragma once
// Starts the analytics and crash-reporting SDK and is the one entry through which the game
// logs analytics events. The SDK's dependency check completes on a worker thread, which only
// sets this controller's own fields; the initialised flag is therefore atomic, and events
// logged before it is set are dropped.

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/services/Analytics.h"

class FirebaseController : public kb::Component {
 public:
  static inline kb::Slot<FirebaseController> Instance;

  std::atomic<bool> IsFirebaseInitialized{false};
  std::shared_ptr<kb::AnalyticsApp> app;

  void LogFirebaseEvent(const std::string& log, const std::string& paramname, const std::string& value);
  // Diagnostic: raises an error, catches it and reports it as a handled error.
  void LogCaughtException();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The worker's continuation; it touches only this controller's fields.
  void OnDependencyCheck(kb::DependencyStatus status, kb::AnalyticsService* analytics, kb::CrashReporter* crashes);
  // Lets the check's continuation reach the controller only while it lives.
  struct Link;
  std::shared_ptr<Link> link_;
};
