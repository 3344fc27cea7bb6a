/*
 * Serves the time of day from one optional pinned moment, and from the system clock while nothing
 * is pinned. Now, Pin, Advance, Unpin and pinned take the same mutex around that moment, and
 * NowSeconds goes through Now, so a pin reaches it as well. The parsing and formatting calls never
 * touch the pin; they work on their arguments and, where local time is meant, the zone of the
 * machine.
 */
#include "platform/core/WallClock.h"

#include <charconv>
#include <ctime>
#include <mutex>
#include <optional>

namespace kb {

namespace {

// Built on first call, so a clock call made while another file's statics are still being set up
// finds a ready mutex.
std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}

// Callers hold ClockMutex for as long as they use the returned reference.
std::optional<WallClock::TimePoint>& PinnedMoment() {
  static std::optional<WallClock::TimePoint> moment;
  return moment;
}

// Takes exactly `digits` characters and moves `at` past them only on success. Two digits asked of
// "7-" stop after one character and fail.
bool ReadNumber(const std::string& text, size_t& at, size_t digits, int& value) {
  if (at + digits > text.size()) return false;
  const char* begin = text.data() + at;
  auto [end, error] = std::from_chars(begin, begin + digits, value);
  if (error != std::errc() || end != begin + digits) return false;
  at += digits;
  return true;
}

bool Expect(const std::string& text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  std::lock_guard lock(ClockMutex());
  // The test and the read share one lock, so Unpin cannot empty the optional between them.
  if (PinnedMoment()) return *PinnedMoment();
  return std::chrono::system_clock::now();
}

std::int64_t WallClock::NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::int64_t WallClock::UtcOffsetSeconds(TimePoint when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  // The offset includes daylight saving at that moment and is positive east of UTC: two hours
  // ahead gives 7200. A failed conversion counts as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

void WallClock::Pin(TimePoint when) {
  std::lock_guard lock(ClockMutex());
  PinnedMoment() = when;
}

void WallClock::Advance(std::chrono::seconds by) {
  std::lock_guard lock(ClockMutex());
  // Reads the system clock directly: Now() would lock the same non-recursive mutex again.
  if (!PinnedMoment()) PinnedMoment() = std::chrono::system_clock::now();
  *PinnedMoment() += by;
}

void WallClock::Unpin() {
  std::lock_guard lock(ClockMutex());
  PinnedMoment().reset();
}

bool WallClock::pinned() {
  std::lock_guard lock(ClockMutex());
  return PinnedMoment().has_value();
}

bool WallClock::ParseMoment(const std::string& text, TimePoint& when) {
  std::tm fields{};
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') || !ReadNumber(text, at, 2, month) ||
      !Expect(text, at, '-') || !ReadNumber(text, at, 2, day) || !Expect(text, at, 'T') ||
      !ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minute) ||
      !Expect(text, at, ':') || !ReadNumber(text, at, 2, second))
    return false;
  // Only a final Z may follow the seconds, so "+02:00" at the end is refused by the length check.
  const bool utc = at < text.size() && text[at] == 'Z';
  if (at + (utc ? 1 : 0) != text.size()) return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // Lets mktime work out whether daylight saving applies; the zero left by the initializer would
  // claim standard time.
  fields.tm_isdst = -1;
  std::time_t t = utc ? timegm(&fields) : mktime(&fields);
  if (t == static_cast<std::time_t>(-1)) return false;
  when = std::chrono::system_clock::from_time_t(t);
  return true;
}

bool WallClock::ParseDuration(const std::string& text, std::chrono::seconds& by) {
  if (text.empty()) return false;
  std::int64_t scale = 1;
  std::string number = text;
  switch (text.back()) {
    case 's': scale = 1; number.pop_back(); break;
    case 'm': scale = 60; number.pop_back(); break;
    case 'h': scale = 3600; number.pop_back(); break;
    case 'd': scale = 86400; number.pop_back(); break;
    default: break;
  }
  // from_chars accepts a minus but no plus, so the plus is dropped first. "+5h" becomes 5 with
  // scale 3600, which is 18000 seconds.
  if (!number.empty() && number.front() == '+') number.erase(0, 1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A lone unit such as "h" leaves no number, and "1.5h" stops at the point; both fail with `by`
  // untouched.
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return false;
  by = std::chrono::seconds(value * scale);
  return true;
}

std::string WallClock::FormatUtc(TimePoint when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace kb
