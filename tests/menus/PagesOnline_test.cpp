// The pages' framework actions with the sample configuration: tests/fixtures/menus/pages_online.ks
// played by the game's own script runner against a loopback server serving data/remote.

#include <gtest/gtest.h>

#include <sstream>

#include "../adframework/FrameworkTestSupport.h"
#include "app/ScenarioRunner.h"

namespace {

TEST(PagesOnlineTest, EachPageReportsItselfAndTheSampleConfigurationDecidesTheBannerAndTheInterstitials) {
  fwtest::LoopbackServer server;
  fwtest::ServeSampleRemoteFiles(server);

  kb::app::RunnerOptions options;
  options.host.buildOverrides = {{"urls.config", server.Url("/ads2018/allcomman.xml")},
                                 {"urls.promotion", server.Url("/PromotionXmls/Driving.xml")}};
  std::ostringstream out, err;
  const int code =
      kb::app::RunScenarioFile(std::string(KB_TEST_FIXTURES_DIR) + "/menus/pages_online.ks", options, out, err);
  AdManager::DefaultReachability() = nullptr;
  EXPECT_EQ(code, 0) << out.str() << err.str();
}

}  // namespace
