#pragma once
// How the reward moments ("DailyGiftLastTime", "OfflineEarningsLastTime") are kept in the
// stored settings: the decimal text of a signed 64-bit number whose bits 0 to 61 count the
// instant in UTC in ticks of 100 ns since 0001-01-01 00:00, bit 62 is 0 and bit 63 is 1 (a
// local-time moment), so every text this game writes is a negative number of 19 digits. The
// instant is kept in UTC, so a moment written in one time zone reads back as the same instant
// in another.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/WallClock.h"

namespace StoredMoment {

// Ticks of 100 ns from 0001-01-01 00:00 to 1970-01-01 00:00.
inline constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

std::string Encode(kb::WallClock::TimePoint when);
// The same from UTC ticks since 0001-01-01 (negative ticks, just before that day in UTC, wrap
// into the top of the range and come back on decoding).
std::string EncodeTicks(std::int64_t utcTicks);

// The instant a stored text names; nullopt for a text that is not a moment this game writes
// (not a decimal number, not marked local, or outside the years the clock can count).
std::optional<kb::WallClock::TimePoint> Decode(const std::string& text);
std::optional<std::int64_t> DecodeTicks(const std::string& text);

}  // namespace StoredMoment
