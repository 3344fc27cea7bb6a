// The pages' framework actions with the sample configuration: tests/fixtures/menus/pages_online.ks
// played by the game's own script runner against a loopback server serving data/remote.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../adframework/FrameworkTestSupport.h"
#include "app/ScenarioRunner.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PointedAt(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(PagesOnlineTest, EachPageReportsItselfAndTheSampleConfigurationDecidesTheBannerAndTheInterstitials) {
  fwtest::LoopbackServer server;
  const std::string data = KB_SOURCE_DATA_DIR;
  const std::string host = "https://cdn.orvanta.example/";
  server.Serve("/ads2018/allcomman.xml", PointedAt(Read(data + "/remote/ads2018/allcomman.xml"), host, server.Url("/")));
  server.Serve("/PromotionXmls/Driving.xml",
               PointedAt(Read(data + "/remote/PromotionXmls/Driving.xml"), host, server.Url("/")));
  for (const char* picture : {"/promo/menu-landscape.png", "/promo/exit-landscape.png", "/moregames/harbour-parking.png",
                              "/moregames/night-taxi.png"})
    server.Serve(picture, fwtest::Picture(8, 6));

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
