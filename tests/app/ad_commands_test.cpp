/*
 * Feeds short scenario scripts about ads to the runner in the same process and judges each by its
 * exit code and error text. RunAdScript builds the options and catches both streams, and most
 * checks sit inside the script as `expect` lines, so a test passes when the runner returns 0. The
 * failing scripts tell 1, for a step or expectation that did not hold, from 2, for a line that was
 * refused as written or came too late.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "adframework/AdController.h"
#include "app/ScenarioRunner.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

// `ads` is the network the options start with; a script's own `ads` line, given before `start`,
// replaces it.
Result RunAdScript(const std::string& text, const std::string& ads = "local") {
  kb::app::RunnerOptions options;
  options.host.dataRoots = {KB_TEST_FIXTURES_DIR "/ads"};
  options.host.ads = ads;
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText(text, options, out, err);
  return {code, out.str(), err.str()};
}

// The two interstitial requests in a row must log one event, since the second comes while the
// first is still unanswered.
TEST(AdScenarioCommands, AnswerTheScriptedNetworkAndCountAnalyticsEvents) {
  Result r = RunAdScript(R"(
    ads scripted
    start
    frames 1
    call AdController.RequestAdmobInterstitial
    call AdController.RequestAdmobInterstitial
    expect event Admob_INT_Request 1
    ad interstitial load-ok
    call AdController.ShowAdmobInterstitial
    ad interstitial close
    expect event Admob_INT_Show
    expect event Admob_RWD_Show 0
    call AdController.RequestAdmobBanner
    ad banner load-fail
    expect event Admob_BAN_Failed 1
    expect field AdController.IsBannerAdRequested false
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(AdScenarioCommands, WrongCountsAnswersAndNetworksFailWithTheLine) {
  struct Case {
    const char* script;
    const char* ads;
    int code;
    const char* message;
  };
  // The `start` and `ad interstitial load-ok` script appears twice, so only the options differ:
  // the local network refuses scripted answers, while the scripted one finds no request to answer.
  const Case cases[] = {
      {"ads scripted\nstart\nframes 1\nexpect event Admob_INT_Request 2\n", "local", 1, "expected"},
      {"ads scripted\nstart\nexpect event Admob_INT_Request\n", "local", 1, "not logged"},
      {"ads scripted\nstart\nad rewarded reward\n", "local", 1, "holds no rewarded ad"},
      {"ads scripted\nstart\ncall AdController.RequestAdmobRewardedAd\nad rewarded close\n", "local", 1,
       "no rewarded ad is being shown"},
      {"start\nad interstitial load-ok\n", "local", 1, "not the scripted one"},
      {"start\nad interstitial load-ok\n", "scripted", 1, "holds no interstitial ad"},
      {"ads scripted\nstart\nad video load-ok\n", "local", 2, "unknown ad kind"},
      {"ads scripted\nstart\nad banner explode\n", "local", 2, "unknown ad answer"},
      {"ads scripted\nstart\nexpect event X -1\n", "local", 2, "not a count"},
      {"start\nads scripted\n", "local", 2, "before start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = RunAdScript(c.script, c.ads);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The waits run just past the settings: 0.6 s covers the 0.5 s load and 2.2 s covers the 2 s
// watch.
TEST(AdScenarioCommands, TheLocalNetworkPlaysARewardedVideoToItsEnd) {
  // Fixture settings: latency 0.5 s, watch 2 s.
  Result r = RunAdScript(R"(
    ads fill=1,latency=0.5,watch=2
    start
    frames 1
    call AdController.RequestAdmobRewardedAd
    wait 0.6
    expect event Admob_RWD_Loaded 1
    call AdController.ShowAdmobRewardedAd
    wait 2.2
    press AdCloseButton
    frames 1
    expect event Admob_RWD_Show 1
    expect field AdController.IsVideoRewarded true
    expect field AdController.RewardCheckCount 2
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
