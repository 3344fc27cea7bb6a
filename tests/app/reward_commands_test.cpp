// The scenario commands the reward scripts use: `config` sets the configuration record of the
// running framework, `screenshot` saves the frame where a display is to be had and says so
// where none is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"

namespace {

struct Result {
  int code;
  std::string err;
};

// Boots from the source data directory instead of a small fixture. The options start offline, so a
// script that wants a network says so itself.
Result RunOnTheRealBoot(const std::string& text) {
  kb::app::RunnerOptions options;
  options.host.dataRoots = {KB_SOURCE_DATA_DIR};
  options.host.offline = true;
  options.host.ads = "scripted";
  // Online runs ask a closed loopback port, never the machine's network.
  options.host.buildOverrides = {{"urls.config", "http://127.0.0.1:9/unused.xml"},
                                 {"urls.promotion", "http://127.0.0.1:9/unused-promo.xml"}};
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText(text, options, out, err);
  return {code, err.str()};
}

// The loaded flag is read before and after, so it is the `config` lines that turn it on. An empty
// list is a legal value.
TEST(RewardCommands, ConfigSetsListsAndNumbersOfTheRecordAndMarksItLoaded) {
  Result r = RunOnTheRealBoot(R"(
    network online
    start
    expect field XMLReader.IsXmlDataLoaded false
    config GiftPopInLevels 3_7_15
    config GiftBoxCoinsList ""
    config IsRwdAdBreakEnabled 1
    expect field Ad_Configs.GiftPopInLevels 3_7_15
    expect field Ad_Configs.GiftBoxCoinsList ""
    expect field Ad_Configs.IsRwdAdBreakEnabled 1
    expect field XMLReader.IsXmlDataLoaded true
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The same page action runs twice with only the network changed between, so the popup's two states
// can be put down to that change.
TEST(RewardCommands, ANetworkFoundAfterTheStartOpensTheLevelEndPopups) {
  Result r = RunOnTheRealBoot(R"(
    network offline
    start
    config GiftPopInLevels 1
    call AdManager.RunPageAction LCPage
    expect active AdManager/Canvas/Rewards/GiftBoxPopUp false
    network reachable
    call AdManager.RunPageAction LCPage
    expect active AdManager/Canvas/Rewards/GiftBoxPopUp true
  )");
  EXPECT_EQ(r.code, 0) << r.err;
  // Without `start` there is no game to tell, so the command fails with 1.
  EXPECT_EQ(RunOnTheRealBoot("network reachable\n").code, 1) << "only a started game";
}

// A list item that is no number, an empty item between two underscores, a fraction for AdDelay and
// a missing value each give 2. `start` goes first so that the refusal comes from the line itself.
TEST(RewardCommands, ConfigRefusesUnknownFieldsAndValuesOfTheWrongForm) {
  struct Case {
    const char* line;
    int code;
  } cases[] = {{"config GiftPopInLevels 3_x", 2}, {"config GiftPopInLevels 3__7", 2}, {"config AdDelay 2.5", 2},
               {"config MenuAdUrl http://x", 2},  {"config GiftPopInLevels", 2}};
  for (const Case& c : cases) {
    Result r = RunOnTheRealBoot(std::string("start\n") + c.line + "\n");
    EXPECT_EQ(r.code, c.code) << c.line << ": " << r.err;
  }
  // The line is well formed here, so the code is 1.
  EXPECT_EQ(RunOnTheRealBoot("config AdDelay 5\n").code, 1) << "the game has not started";
}

TEST(RewardCommands, AScreenshotWithoutADisplaySaysItNeedsOne) {
  // The values are copied into strings because unsetenv may invalidate the pointer getenv
  // returned.
  std::optional<std::string> display;
  if (const char* d = std::getenv("DISPLAY")) display = d;
  unsetenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::optional<std::string> savedWayland = wayland ? std::optional<std::string>(wayland) : std::nullopt;
  unsetenv("WAYLAND_DISPLAY");
  // Both variables must be gone before this run, as either could offer a display.
  Result r = RunOnTheRealBoot("start\nscreenshot never.png\n");
  // Put back before the checks, and only if it was set, so later tests in the process see the
  // environment they started with.
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (savedWayland) setenv("WAYLAND_DISPLAY", savedWayland->c_str(), 1);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("needs a display"), std::string::npos) << r.err;
}

}  // namespace
