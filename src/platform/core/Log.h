#pragma once
// The engine's log. Every line also lands in an in-memory history so that scenario
// scripts can check what was logged; the output switch only silences the sinks.

#include <sstream>
#include <string>
#include <vector>

namespace kb {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

void Write(LogLevel level, const std::string& line);

// Turns the whole process's log output on or off (the history keeps recording).
void SetEnabled(bool enabled);
bool Enabled();
// A developer's override: output stays on whatever SetEnabled is told later (the published
// game's configuration switches it off by default).
void KeepEnabled(bool keep = true);

// Lines written so far in this process, oldest first (capped; the oldest drop out).
const std::vector<std::string>& History();
bool HistoryContains(const std::string& text);
void ClearHistory();

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args> void Debug(const Args&... args) { Write(LogLevel::Debug, Concat(args...)); }
template <class... Args> void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
template <class... Args> void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
template <class... Args> void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

}  // namespace Log
}  // namespace kb
