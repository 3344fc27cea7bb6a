/*
 * Records each line in a capped history and passes it to a colored stderr logger when output is
 * on. One mutex guards the history, the switches and the logging call, so lines from several
 * threads keep the same order in both places. The state is built on first use.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace kb::Log {
namespace {

constexpr size_t kHistoryCap = 20000;

struct State {
  std::mutex mutex;  // lines may come from worker threads (downloads, analytics)
  std::vector<std::string> history;
  bool enabled = true;
  bool kept = false;
  std::shared_ptr<spdlog::logger> logger;

  State() {
    logger = spdlog::stderr_color_mt("kerbside");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::debug);
  }
};

State& S() {
  static State state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, const std::string& line) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // At 20000 lines the oldest 2000 go together, so the costly shift of the vector happens once per
  // 2000 writes instead of on each one.
  if (s.history.size() >= kHistoryCap) s.history.erase(s.history.begin(), s.history.begin() + kHistoryCap / 10);
  s.history.push_back(line);
  if (s.enabled) s.logger->log(ToSpd(level), line);
}

void SetEnabled(bool enabled) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // While `kept` is set, a request to switch off leaves output on.
  s.enabled = enabled || s.kept;
  s.logger->set_level(s.enabled ? spdlog::level::debug : spdlog::level::off);
}

// The inner scope releases the mutex before SetEnabled locks it again; holding it would deadlock.
// Passing false changes no output by itself, but lets the next SetEnabled(false) take effect.
void KeepEnabled(bool keep) {
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.kept = keep;
  }
  if (keep) SetEnabled(true);
}

bool Enabled() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.enabled;
}

const std::vector<std::string>& History() { return S().history; }

bool HistoryContains(const std::string& text) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return std::any_of(s.history.begin(), s.history.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void ClearHistory() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.history.clear();
}

}  // namespace kb::Log
