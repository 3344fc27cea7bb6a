// The stored form of the reward moments: what the game writes, what it reads back, and what it
// refuses to take for a moment.

#include "rewards/StoredMoment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "RewardsTestSupport.h"

namespace {

using rwtest::LocalZone;
using rwtest::Moment;

TEST(StoredMoment, IsTheNegativeNineteenDigitNumberOfUtcTicksMarkedLocal) {
  // 2026-12-25 10:00 UTC is 639 337 896 000 000 000 ticks after 0001-01-01; bit 63 set.
  const std::string text = StoredMoment::Encode(Moment("2026-12-25T10:00:00Z"));
  constexpr std::int64_t kTicks = 639'337'896'000'000'000;
  EXPECT_EQ(text, std::to_string(kTicks + std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(text.size(), 20u) << "a minus sign and 19 digits";
  EXPECT_EQ(text.front(), '-');
  EXPECT_EQ(StoredMoment::DecodeTicks(text), kTicks);
  EXPECT_EQ(StoredMoment::Decode(text), Moment("2026-12-25T10:00:00Z"));
}

TEST(StoredMoment, AMomentWrittenInOneZoneIsTheSameInstantInAnother) {
  std::string written;
  kb::WallClock::TimePoint instant;
  {
    LocalZone tokyo("JST-9");
    instant = Moment("2026-06-01T09:30:00");  // 00:30 UTC
    written = StoredMoment::Encode(instant);
  }
  LocalZone newYork("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(StoredMoment::Decode(written), instant);
  EXPECT_EQ(StoredMoment::Decode(written), Moment("2026-06-01T00:30:00Z"));
}

TEST(StoredMoment, InstantsJustBeforeYearOneInUtcWrapAndComeBack) {
  // Midnight of 0001-01-01 in a zone ahead of UTC is a few hours before the count starts.
  const std::int64_t fiveHoursBefore = -5LL * 3600 * 10'000'000;
  const std::string text = StoredMoment::EncodeTicks(fiveHoursBefore);
  EXPECT_EQ(text.front(), '-');
  EXPECT_EQ(StoredMoment::DecodeTicks(text), fiveHoursBefore);
  EXPECT_EQ(StoredMoment::Decode(text), std::nullopt) << "before the years the clock can hold";
}

TEST(StoredMoment, TextsThatAreNotMomentsOfThisGameAreRefused) {
  const std::string utcMarked = std::to_string(639'337'896'000'000'000LL | (1LL << 62));
  for (const std::string& text : {std::string(""), std::string("yesterday"), std::string("-863"),
                                  std::string("639337896000000000") /* unmarked */, utcMarked,
                                  std::string("-8584034140854775808 "), std::string("+12"),
                                  std::string("-99999999999999999999") /* beyond 64 bits */,
                                  std::string("-9223372036854775808") /* year 1: past the clock */})
    EXPECT_EQ(StoredMoment::Decode(text), std::nullopt) << "\"" << text << "\"";
}

}  // namespace
