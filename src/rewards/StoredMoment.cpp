#include "rewards/StoredMoment.h"

#include <bit>
#include <charconv>
#include <chrono>

namespace StoredMoment {

namespace {

constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcMark = std::uint64_t{1} << 62;
constexpr std::int64_t kTickRange = std::int64_t{1} << 62;
constexpr std::uint64_t kTickMask = kUtcMark - 1;
// A read value within a day of the top of the range is an instant just before year 1 in UTC.
constexpr std::int64_t kWrapThreshold = kTickRange - 864'000'000'000;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

std::string EncodeTicks(std::int64_t utcTicks) {
  if (utcTicks < 0) utcTicks += kTickRange;
  const std::uint64_t bits = (static_cast<std::uint64_t>(utcTicks) & kTickMask) | kLocalMark;
  return std::to_string(std::bit_cast<std::int64_t>(bits));
}

std::string Encode(kb::WallClock::TimePoint when) {
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(when.time_since_epoch()).count();
  return EncodeTicks(sinceEpoch + kTicksAtUnixEpoch);
}

std::optional<std::int64_t> DecodeTicks(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  // Only the local-time form is written here; a UTC-marked or unmarked number is someone else's.
  if ((bits & kLocalMark) == 0 || (bits & kUtcMark) != 0) return std::nullopt;
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTickMask);
  if (ticks > kWrapThreshold) ticks -= kTickRange;
  return ticks;
}

std::optional<kb::WallClock::TimePoint> Decode(const std::string& text) {
  const std::optional<std::int64_t> ticks = DecodeTicks(text);
  if (!ticks) return std::nullopt;
  // The system clock counts nanoseconds in 64 bits: about the years 1678 to 2262.
  using Clock = kb::WallClock::TimePoint::duration;
  constexpr std::int64_t kLimit = std::chrono::duration_cast<Ticks>(Clock::max()).count();
  const std::int64_t sinceEpoch = *ticks - kTicksAtUnixEpoch;
  if (sinceEpoch >= kLimit || sinceEpoch <= -kLimit) return std::nullopt;
  return kb::WallClock::TimePoint(std::chrono::duration_cast<Clock>(Ticks(sinceEpoch)));
}

}  // namespace StoredMoment
