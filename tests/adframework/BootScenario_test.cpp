// The boot scenario online: the game's own script runner plays tests/fixtures/framework/
// boot_online.ks against a loopback server that serves the sample remote files of data/remote
// (their picture addresses pointed at the server).

#include <gtest/gtest.h>

#include <sstream>

#include "FrameworkTestSupport.h"
#include "app/ScenarioRunner.h"

namespace {

TEST(BootScenarioTest, SampleRemoteFilesOverTheLoopback) {
  fwtest::LoopbackServer server;
  fwtest::ServeSampleRemoteFiles(server);

  kb::app::RunnerOptions options;
  options.host.buildOverrides = {{"urls.config", server.Url("/ads2018/allcomman.xml")},
                                 {"urls.promotion", server.Url("/PromotionXmls/Driving.xml")}};
  std::ostringstream out, err;
  int code = kb::app::RunScenarioFile(std::string(KB_TEST_FIXTURES_DIR) + "/framework/boot_online.ks", options, out, err);
  AdManager::DefaultReachability() = nullptr;
  EXPECT_EQ(code, 0) << out.str() << err.str();
  EXPECT_EQ(server.Hits("/moregames/harbour-parking.png"), 1) << "a shared address is fetched once";
  EXPECT_EQ(server.Hits("/promo/menu-landscape.png"), 1);
}

}  // namespace
