// `wait download` in a script with live downloads: a headless run steps its frames far faster
// than any network answers, so a script that needs a download says so and the game's clock
// holds while it lands. The loopback server keeps the common configuration file back until the
// script itself lets it go, so the download is certainly still under way when the wait begins.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "FrameworkTestSupport.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

namespace {

constexpr const char* kCommonPath = "/ads2018/allcomman.xml";

fwtest::LoopbackServer* heldServer = nullptr;
std::vector<double> clockAtAnswers;

// Test scripts only: the loopback server answers PATH now; the game's clock is noted.
KB_SCENARIO_COMMAND(answer, "answer PATH") {
  if (args.size() != 1 || !heldServer) return ctx.Malformed("answer needs a path of the test's server");
  clockAtAnswers.push_back(ctx.host().engine().clock().time);
  heldServer->Release(args[0]);
  return true;
}

TEST(WaitDownload, HoldsTheClockUntilTheDownloadsAndThoseTheyStartHaveLanded) {
  fwtest::LoopbackServer server;
  fwtest::ServeSampleRemoteFiles(server);
  server.Hold(kCommonPath);
  heldServer = &server;
  clockAtAnswers.clear();

  kb::app::RunnerOptions options;
  options.host.buildOverrides = {{"urls.config", server.Url(kCommonPath)},
                                 {"urls.promotion", server.Url("/PromotionXmls/Driving.xml")}};
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText(std::string(R"(
    network online
    ads scripted
    start
    frames 30
    expect field XMLReader.IsXmlDataLoaded false
    answer )") + kCommonPath + R"(
    wait download
    expect field XMLReader.IsXmlDataLoaded true
    expect field Ad_Configs.CurrentVersion 3
    # The more-games pictures are named by the file that was held: they started after it landed.
    expect field AdManager.MgImgList "[moregames/0, moregames/1, moregames/0]"
    expect field AdManager.MenuAdTexture promotion/menu
    answer /nothing-held
    # Nothing is under way: the wait returns at once.
    wait download
    answer /nothing-held
  )",
                                     options, out, err);
  heldServer = nullptr;
  AdManager::DefaultReachability() = nullptr;
  EXPECT_EQ(code, 0) << out.str() << err.str();
  ASSERT_EQ(clockAtAnswers.size(), 3u);
  // A frame per link of the chain (the file, then the pictures it names one after another),
  // not the seconds the network took.
  EXPECT_LE(clockAtAnswers[1] - clockAtAnswers[0], 10 / 60.0);
  EXPECT_EQ(clockAtAnswers[2], clockAtAnswers[1]);
}

TEST(WaitDownload, IsRefusedBeforeTheGameStarts) {
  kb::app::RunnerOptions options;
  std::ostringstream out, err;
  EXPECT_EQ(kb::app::RunScenarioText("wait download", options, out, err), 1);
  EXPECT_NE(err.str().find("line 1: the game has not started"), std::string::npos) << err.str();
}

}  // namespace
