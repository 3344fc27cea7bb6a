#pragma once
// The analytics and crash reports this desktop build keeps for itself: JSON lines appended to
// files in the data directory (analytics.jsonl, crash_reports.jsonl), one per event or error.
// A file that reaches its size cap moves aside to NAME.1 (replacing the older one), so the logs
// of a long-played game never fill the disk.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Analytics.h"

namespace kb {

class LocalAnalytics : public AnalyticsService {
 public:
  // `status` is what the dependency check will report when the data directory is writable
  // (anything else reports UnavailableOther).
  static constexpr std::uintmax_t kDefaultCap = 8u << 20;
  explicit LocalAnalytics(std::string dataDir, DependencyStatus status = DependencyStatus::Available,
                          std::uintmax_t capBytes = kDefaultCap);
  ~LocalAnalytics() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  std::shared_ptr<AnalyticsApp> DefaultApp() override { return app_; }
  void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  bool collectionEnabled() const { return collecting_; }
  // On the main loop it is written at once; from another thread it waits for the main loop.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  // Waits for a dependency check that was started (it completes within the frame).
  void Poll() override;

  const std::string& path() const { return path_; }
  // Events written so far in this run, oldest first.
  const std::vector<std::string>& events() const { return events_; }
  int EventCount(const std::string& name) const;

 private:
  void Write(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  std::string path_;
  std::uintmax_t cap_;
  DependencyStatus status_;
  std::shared_ptr<AnalyticsApp> app_;
  std::atomic<bool> collecting_{false};
  std::thread check_;
  std::vector<std::string> events_;
  bool writeFailed_ = false;
};

class LocalCrashReporter : public CrashReporter {
 public:
  explicit LocalCrashReporter(std::string dataDir, std::uintmax_t capBytes = LocalAnalytics::kDefaultCap);
  void SetCrashCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  bool crashCollectionEnabled() const override { return collecting_; }
  // Safe from any thread; dropped while collection is off.
  void ReportHandledError(const std::string& kind, const std::string& message) override;
  const std::string& path() const { return path_; }
  int reported() const { return reported_; }

 private:
  std::string path_;
  std::uintmax_t cap_;
  std::atomic<bool> collecting_{false};
  std::mutex mutex_;
  std::atomic<int> reported_{0};
};

}  // namespace kb
