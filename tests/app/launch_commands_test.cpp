/*
 * Checks the script commands that restart the game and steer the clock, then the clock's own
 * parsing. The clock's pin outlives the script that set it, so a test that pins it must also unpin
 * it for the tests that follow.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/core/WallClock.h"

namespace {

struct Result {
  int code;
  std::string err;
};

Result RunScript(const std::string& text) {
  kb::app::RunnerOptions options;
  options.host.dataRoots = {KB_TEST_FIXTURES_DIR "/runner"};
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText(text, options, out, err);
  return {code, err.str()};
}

// The setting survives the restart, while both state values must read something other than what
// the script wrote. The second `start` proves the game can be launched again afterwards.
TEST(LaunchCommands, ARestartKeepsTheStoredSettingsAndForgetsTheSessionState) {
  Result r = RunScript(R"(
    start
    setting int TotalCoins 40
    state _iCurrentLevel 7
    state _SceneToLoad City1
    restart
    expect setting TotalCoins 40
    expect state _iCurrentLevel 1
    expect state _SceneToLoad Menuscene
    start
    expect scene First
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(LaunchCommands, RestartNeedsARunningGame) {
  Result r = RunScript("restart\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("has not started"), std::string::npos) << r.err;
}

// Ten o'clock plus 5 h is 15:00, and the negative step of 30 m brings it back to 14:30.
TEST(LaunchCommands, TheClockIsPinnedAndMovedByScript) {
  Result r = RunScript(R"(
    clock set 2026-12-25T10:00:00Z
    clock advance 5h
    clock advance -30m
  )");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(kb::WallClock::FormatUtc(kb::WallClock::Now()), "2026-12-25T14:30:00Z");
  kb::WallClock::Unpin();
  EXPECT_FALSE(kb::WallClock::pinned());
}

// A refused line must also leave the clock unpinned, which the last check reads after all of them.
TEST(LaunchCommands, MalformedMomentsAndDurationsAreRefused) {
  for (const char* line : {"clock set 2026-13-01T00:00:00Z", "clock set 2026-12-25 10:00", "clock advance 5w",
                           "clock advance h", "clock sometime"}) {
    Result r = RunScript(std::string(line) + "\n");
    EXPECT_EQ(r.code, 2) << line;
  }
  EXPECT_FALSE(kb::WallClock::pinned());
}

TEST(WallClock, ALocalMomentAndItsUtcFormAreTheSameInstant) {
  kb::WallClock::TimePoint local, utc;
  ASSERT_TRUE(kb::WallClock::ParseMoment("2026-07-01T12:00:00", local));
  ASSERT_TRUE(kb::WallClock::ParseMoment("2026-07-01T12:00:00Z", utc));
  // With local time two hours ahead of UTC, 12:00 local is 10:00Z, so the difference is 7200
  // seconds.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(utc - local).count(),
            kb::WallClock::UtcOffsetSeconds(local));
}

}  // namespace
