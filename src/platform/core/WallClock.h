#pragma once
// The date and time of day, for what counts real days and hours (daily gift, offline
// earnings, reminders). Game time never feeds it: a paused or fast-forwarded game does not
// move the calendar. Tests and scripts may pin it to a moment and move it by hand; a pinned
// clock stands still until told otherwise, so every run repeats.

#include <chrono>
#include <cstdint>
#include <string>

namespace kb {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Now, as the system clock says, or the pinned moment.
  static TimePoint Now();
  // Seconds since 1970-01-01 00:00 UTC.
  static std::int64_t NowSeconds();
  // Offset of the local time zone from UTC, in seconds, in force at `when`.
  static std::int64_t UtcOffsetSeconds(TimePoint when);

  static void Pin(TimePoint when);
  // Moves the pinned moment (pinning it at the system's now first when it was not pinned).
  static void Advance(std::chrono::seconds by);
  static void Unpin();
  static bool pinned();

  // "2026-12-25T10:00:00Z" (UTC) or "2026-12-25T10:00:00" (local time); false when malformed.
  static bool ParseMoment(const std::string& text, TimePoint& when);
  // "30", "30s", "15m", "5h", "2d", optionally signed; false when malformed.
  static bool ParseDuration(const std::string& text, std::chrono::seconds& by);
  // The moment in UTC as "2026-12-25T10:00:00Z".
  static std::string FormatUtc(TimePoint when);
};

}  // namespace kb
