/*
 * Turns analytics events and handled errors into JSON lines appended to one file per service,
 * through a shared helper that rotates a full file. Analytics funnels every write to the main
 * thread, so its event list and failure flag need no lock, while the crash reporter writes on the
 * calling thread under a mutex. The dependency check runs on its own thread, which must be joined
 * before another starts or the object goes away.
 */
#include "platform/services/LocalAnalytics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace kb {

namespace {

// Gives 0 when no engine is current, so lines can still be written outside a running game.
double Now() {
  Engine* e = Engine::Current();
  return e ? e->clock().realtime : 0.0;
}

// Appends one line; false when the file cannot be written.
bool AppendLine(const std::string& path, const std::string& line, std::uintmax_t cap) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // The 1 counts the newline: with a cap of 100, a 95-byte file and a 10-byte line make 106, so
  // the file moves first. A missing file sets ec and skips this. A line longer than the cap is
  // still written whole.
  if (!ec && size + line.size() + 1 > cap) std::filesystem::rename(path, path + ".1", ec);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) return false;
  out << line << '\n';
  // Flushing brings a write error such as a full disk into the stream state before it is returned.
  out.flush();
  return bool(out);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string dataDir, DependencyStatus status, std::uintmax_t capBytes)
    : path_((std::filesystem::path(dataDir) / "analytics.jsonl").string()),
      cap_(capBytes),
      status_(status),
      app_(std::make_shared<AnalyticsApp>(AnalyticsApp{"[DEFAULT]"})) {}

// The worker uses this object's members, and destroying a joinable std::thread would terminate the
// program.
LocalAnalytics::~LocalAnalytics() {
  if (check_.joinable()) check_.join();
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  // Assigning over a thread that is still joinable would terminate the program.
  if (check_.joinable()) check_.join();
  // Like the SDK it stands for, the answer comes on a worker thread.
  check_ = std::thread([this, onDone = std::move(onDone)] {
    DependencyStatus status = status_;
    if (status == DependencyStatus::Available) {
      std::error_code ec;
      auto dir = std::filesystem::path(path_).parent_path();
      std::filesystem::create_directories(dir, ec);
      // Append mode creates the file if needed and leaves existing lines alone. The result of
      // create_directories is not checked because this open fails anyway without the directory.
      std::ofstream probe(path_, std::ios::app | std::ios::binary);
      if (!probe) status = DependencyStatus::UnavailableOther;
    }
    if (onDone) onDone(status);
  });
}

void LocalAnalytics::Poll() {
  if (check_.joinable()) check_.join();
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  MainLoopQueue& loop = Services::MainLoop();
  if (!loop.OnMainThread()) {
    // Name and parameters are captured by copy because the caller's may be gone when the main loop
    // runs this. Whether collection is on is decided then, inside Write, not here.
    loop.Post([this, name, parameters] { Write(name, parameters); });
    return;
  }
  Write(name, parameters);
}

void LocalAnalytics::Write(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collecting_) return;
  nlohmann::json params = nlohmann::json::array();
  for (auto& p : parameters) params.push_back({{"name", p.name}, {"value", p.value}});
  nlohmann::json line = {{"time", Now()}, {"event", name}, {"params", params}};
  // Invalid UTF-8 in a name must not stop the line being written.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AppendLine(path_, text, cap_)) {
    // A run of failures is logged once; the next successful write rearms the message.
    if (!writeFailed_) Log::Error("analytics: cannot write ", path_);
    writeFailed_ = true;
    return;
  }
  writeFailed_ = false;
  events_.push_back(name);
}

int LocalAnalytics::EventCount(const std::string& name) const {
  return int(std::count(events_.begin(), events_.end(), name));
}

LocalCrashReporter::LocalCrashReporter(std::string dataDir, std::uintmax_t capBytes)
    : path_((std::filesystem::path(dataDir) / "crash_reports.jsonl").string()), cap_(capBytes) {}

void LocalCrashReporter::ReportHandledError(const std::string& kind, const std::string& message) {
  if (!collecting_) return;
  nlohmann::json line = {{"time", Now()}, {"handled", true}, {"kind", kind}, {"message", message}};
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Held across the size check, the rename and the append, so that reports from two threads cannot
  // interleave.
  std::lock_guard lock(mutex_);
  if (!AppendLine(path_, text, cap_)) {
    Log::Error("crash reporting: cannot write ", path_);
    return;
  }
  reported_++;
}

}  // namespace kb
