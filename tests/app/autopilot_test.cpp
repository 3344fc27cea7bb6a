// `kerbside autopilot` as a player or CI calls it: levels it cannot read are refused with
// exit 2; a level it does not win shows as LOST in its table, with why, and exits 1.

#include <gtest/gtest.h>

#include <string>

#include "CommandLineTestSupport.h"

namespace {

TEST(AutopilotCommand, RefusesLevelsThatDoNotExist) {
  for (const char* levels : {"0", "31", "5-2", "seven"}) {
    int code = 0;
    std::string out = kbtest::Output(std::string(KB_KERBSIDE_EXE " --offline autopilot ") + levels, code);
    EXPECT_EQ(code, 2) << levels << "\n" << out;
    EXPECT_NE(out.find("autopilot: "), std::string::npos) << out;
  }
}

TEST(AutopilotCommand, TellsALostLevelAndExits1) {
  // The unwinnable maps start the car inside the roadworks on this level; they have no HUD
  // either, so the level never opens to be played, try after try.
  int code = 0;
  std::string out =
      kbtest::Output(KB_KERBSIDE_EXE " --offline --assets " KB_TEST_FIXTURES_DIR "/unwinnable autopilot 13", code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("13    City1"), std::string::npos) << out;
  EXPECT_NE(out.find("LOST"), std::string::npos) << out;
  EXPECT_NE(out.find("the map did not open"), std::string::npos) << out;
  EXPECT_NE(out.find("0 of 1 levels won"), std::string::npos) << out;
}

}  // namespace
