/*
 * Boots a game host on the ads fixture with a scripted ad network and drives AdController through
 * requests, shows and the network's answers. A test calls the controller, plays the network's part
 * with Answer, and then compares the network's counts, the analytics events and the calls
 * collected by the fake framework. The framework pointer is static, so the fixture sets it before
 * the boot and clears it afterwards. The tests outside the fixture boot hosts of their own for
 * test mode, for running without a framework and for shutting down with an ad on screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "adframework/AdController.h"
#include "app/GameHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/Services.h"

namespace {

using kb::AdAnswer;
using kb::AdFormat;

// The framework around the controller, recording what the controller asks of it.
struct FakeFramework : AdFrameworkCalls {
  // Tests set adBreakMode themselves, while adBreakOpened follows OpenAdBreak and CloseAdBreak, so
  // the controller sees the effect of its own popup calls through IsAdBreakOpened.
  bool adBreakMode = false;
  bool adBreakOpened = false;
  int bannerChecks = 0, rewardRequests = 0, adBreakOpens = 0, adBreakCloses = 0;
  std::vector<std::string> toasts;
  // Takes one entry for each report of a watched video even when no callback is pending, so an
  // empty list shows that the controller reported nothing.
  std::vector<bool> watched;
  std::function<void(bool)> pending;
  // What the manager's own RequestRewardVideo does: ask the controller for a load.
  bool forwardRewardRequests = true;

  void CheckNShowBannerAd() override { bannerChecks++; }
  void RequestRewardVideo() override {
    rewardRequests++;
    // Calls back into the controller while it is still handling a close or a failed show, so a
    // test sees the next load start within the same Answer call. Without an instance the request
    // is only counted.
    if (forwardRewardRequests && AdController::Instance) AdController::Instance->RequestAdmobRewardedAd();
  }
  void VideoWatchedSuccessfully(bool isRewarded) override {
    watched.push_back(isRewarded);
    // The callback is moved out and the field emptied before it runs. A moved-from std::function
    // has an unspecified content, hence the explicit null, and a callback that throws or arms a
    // new one finds the field already free.
    if (auto cb = std::move(pending)) {
      pending = nullptr;
      cb(isRewarded);
    }
  }
  void ShowToast(const std::string& msg) override { toasts.push_back(msg); }
  bool IsRwdAdBreakEnabled() override { return adBreakMode; }
  bool IsAdBreakOpened() override { return adBreakOpened; }
  void OpenAdBreak() override {
    adBreakOpens++;
    adBreakOpened = true;
  }
  void CloseAdBreak() override {
    adBreakCloses++;
    adBreakOpened = false;
  }
};

// Returned by value, so the test-mode and shutdown tests can change their own copy before booting.
kb::app::HostOptions ScriptedHost() {
  kb::app::HostOptions o;
  o.dataRoots = {KB_TEST_FIXTURES_DIR "/ads"};
  o.ads = "scripted";
  return o;
}

// GoogleTest builds a new fixture object for each test, so each one starts with a newly booted
// game and with event counts of its own.
class AdControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the boot, so the framework is already in place when the controller starts.
    AdController::SetFramework(&framework);
    ASSERT_TRUE(host.Boot());
    host.Frames(1);  // the analytics check completes by the next frame
    ctrl = AdController::Instance.get();
    ASSERT_NE(ctrl, nullptr);
    // The cast gives null if the host chose another network, so a wrong ads option stops the test
    // here and not at a later call through net.
    net = dynamic_cast<kb::ScriptedAdNetwork*>(kb::Services::Ads());
    ASSERT_NE(net, nullptr);
    analytics = dynamic_cast<kb::LocalAnalytics*>(kb::Services::Analytics());
    ASSERT_NE(analytics, nullptr);
  }
  // The framework pointer outlives the fixture, so it is cleared before the member it points to is
  // destroyed. The host is a member too and is therefore torn down after this, with no framework
  // set.
  void TearDown() override { AdController::SetFramework(nullptr); }

  // An empty string counts as an accepted answer and any other text fails the test. ASSERT_EQ
  // returns only from this helper, so the calling test carries on after a refusal.
  void Answer(AdFormat f, AdAnswer a) { ASSERT_EQ(net->Answer(f, a), ""); }
  int Events(const std::string& name) const { return analytics->EventCount(name); }

  // Declared ahead of the host and so destroyed after it.
  FakeFramework framework;
  kb::app::GameHost host{ScriptedHost()};
  // This and the two pointers below are borrowed from the running game and are valid only while
  // the host lives.
  AdController* ctrl = nullptr;
  kb::ScriptedAdNetwork* net = nullptr;
  kb::LocalAnalytics* analytics = nullptr;
};

TEST_F(AdControllerTest, StartReadsTheBuildUnitsAndConfiguresTheNetworkWithoutRequesting) {
  EXPECT_EQ(ctrl->AdmobInterstialID, "pub-1111111111111111/1000000001");
  EXPECT_EQ(ctrl->AdmobRewardedID, "pub-1111111111111111/1000000002");
  EXPECT_EQ(ctrl->AdmobBannerID, "pub-1111111111111111/1000000003");
  EXPECT_TRUE(net->initialized());
  // The malformed device identifier is left out; "SIMULATOR" leads.
  std::vector<std::string> devices{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210"};
  EXPECT_EQ(net->requestConfiguration().testDeviceIds, devices);
  EXPECT_EQ(net->requestConfiguration().childDirected, kb::ChildDirectedTag::Unspecified);
  // Starting only prepares the network. Nothing is loaded until a page asks for it.
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) EXPECT_EQ(net->created(f), 0);
}

// Follows one interstitial from request to release. Requests made while it loads or waits to be
// shown are ignored, so the created count stays at 1 and reaches 2 only with the request after the
// close.
TEST_F(AdControllerTest, InterstitialLoadsOnceShowsWhenLoadedAndIsReleasedOnClose) {
  ctrl->RequestAdmobInterstitial();
  ctrl->RequestAdmobInterstitial();
  EXPECT_EQ(net->created(AdFormat::Interstitial), 1);
  EXPECT_EQ(net->loadsStarted(AdFormat::Interstitial), 1);
  EXPECT_EQ(net->lastUnit(AdFormat::Interstitial), ctrl->AdmobInterstialID);
  EXPECT_EQ(Events("Admob_INT_Request"), 1);

  ctrl->ShowAdmobInterstitial();  // still loading: nothing
  EXPECT_EQ(net->shows(AdFormat::Interstitial), 0);
  EXPECT_EQ(Events("Admob_INT_Show"), 0);

  Answer(AdFormat::Interstitial, AdAnswer::LoadOk);
  EXPECT_EQ(Events("Admob_INT_Loaded"), 1);
  EXPECT_TRUE(ctrl->IsInterstitialAdRequested);
  ctrl->RequestAdmobInterstitial();  // loaded: nothing new
  EXPECT_EQ(net->created(AdFormat::Interstitial), 1);

  ctrl->ShowAdmobInterstitial();
  EXPECT_EQ(net->shows(AdFormat::Interstitial), 1);
  EXPECT_EQ(Events("Admob_INT_Show"), 1);
  // The flag drops at the show and not at the close, so a request made while the ad is on screen
  // is accepted.
  EXPECT_FALSE(ctrl->IsInterstitialAdRequested);
  Answer(AdFormat::Interstitial, AdAnswer::Close);
  EXPECT_EQ(ctrl->AdmobInterstitialAd, nullptr);
  EXPECT_EQ(net->liveAds(AdFormat::Interstitial), 0);
  ctrl->RequestAdmobInterstitial();  // the next page action loads the next one
  EXPECT_EQ(net->created(AdFormat::Interstitial), 2);
  EXPECT_EQ(Events("Admob_INT_Request"), 2);
}

// A page opening under a shown interstitial asks for the next one: the ad on screen stays up,
// and its close keeps the new load.
TEST_F(AdControllerTest, ARequestWhileAnInterstitialIsOnScreenKeepsTheNewLoadThroughTheClose) {
  ctrl->RequestAdmobInterstitial();
  Answer(AdFormat::Interstitial, AdAnswer::LoadOk);
  ctrl->ShowAdmobInterstitial();
  ctrl->RequestAdmobInterstitial();
  // Two ads exist now, the one on screen and the one loading. Creating the second must not take
  // down the first.
  EXPECT_EQ(net->created(AdFormat::Interstitial), 2);
  EXPECT_TRUE(net->showing(AdFormat::Interstitial));
  Answer(AdFormat::Interstitial, AdAnswer::Close);
  // The close belongs to the first ad, while the pointer and the flag already describe the second.
  // Clearing them here would lose a load that is still running.
  EXPECT_NE(ctrl->AdmobInterstitialAd, nullptr);
  EXPECT_TRUE(ctrl->IsInterstitialAdRequested);
  // This answer reaches the second ad, which brings the loaded events to 2, one for each ad.
  Answer(AdFormat::Interstitial, AdAnswer::LoadOk);
  EXPECT_EQ(Events("Admob_INT_Loaded"), 2);
}

// A failed load ends the matter for that ad. The controller drops its flag and waits, and the next
// request from outside creates the replacement.
TEST_F(AdControllerTest, AFailedInterstitialClearsTheFlagAndTheNextRequestLoadsAFreshOne) {
  ctrl->RequestAdmobInterstitial();
  Answer(AdFormat::Interstitial, AdAnswer::LoadFail);
  EXPECT_FALSE(ctrl->IsInterstitialAdRequested);
  EXPECT_EQ(Events("Admob_INT_Failed"), 1);
  EXPECT_EQ(net->created(AdFormat::Interstitial), 1);  // no retry of its own
  ctrl->RequestAdmobInterstitial();
  EXPECT_EQ(net->created(AdFormat::Interstitial), 2);
  EXPECT_EQ(net->liveAds(AdFormat::Interstitial), 1);  // the failed one was released
  EXPECT_EQ(Events("Admob_INT_Request"), 2);
}

// Both orders of the two events of a rewarded video: the callback runs once, with true, at
// the later of the two.
TEST_F(AdControllerTest, RewardGateRunsTheCallbackOnceAfterBothEventsInEitherOrder) {
  struct Case {
    AdAnswer first, second;
  };
  for (Case c : {Case{AdAnswer::Reward, AdAnswer::Close}, Case{AdAnswer::Close, AdAnswer::Reward}}) {
    SCOPED_TRACE(c.first == AdAnswer::Reward ? "reward, close" : "close, reward");
    // Both rounds run in the same host, so the event count carries over and is compared by
    // difference, while the watched list is emptied.
    int before = Events("Admob_RWD_Rewarded");
    framework.watched.clear();
    ctrl->RequestAdmobRewardedAd();
    Answer(AdFormat::Rewarded, AdAnswer::LoadOk);
    std::vector<bool> got;
    framework.pending = [&got](bool r) { got.push_back(r); };
    ctrl->ShowAdmobRewardedAd();
    // Checked in both rounds, so the second video is seen to start from 0 too after the first one
    // has run its full course.
    EXPECT_EQ(ctrl->RewardCheckCount, 0);
    Answer(AdFormat::Rewarded, c.first);
    // One event alone must not pay out. With the reward first the video is still open, and with
    // the close first the reward has not come yet.
    EXPECT_TRUE(got.empty());
    Answer(AdFormat::Rewarded, c.second);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(framework.watched, std::vector<bool>{true});
    EXPECT_EQ(Events("Admob_RWD_Rewarded"), before + 1);
    // The close asked for the next video at once (normal mode); let it go for the next case.
    EXPECT_TRUE(net->loading(AdFormat::Rewarded));
    Answer(AdFormat::Rewarded, AdAnswer::LoadFail);
  }
}

// Leaving a video early pays nothing, yet the close still asks the framework for the next one. The
// fake passes that on to the controller, so the created count goes from 1 to 2 inside the Answer
// call.
TEST_F(AdControllerTest, ClosedWithoutRewardRunsNoCallbackAndRequestsTheNextVideo) {
  ctrl->RequestAdmobRewardedAd();
  Answer(AdFormat::Rewarded, AdAnswer::LoadOk);
  bool ran = false;
  framework.pending = [&ran](bool) { ran = true; };
  ctrl->ShowAdmobRewardedAd();
  EXPECT_EQ(Events("Admob_RWD_Show"), 1);
  Answer(AdFormat::Rewarded, AdAnswer::Close);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(framework.watched.empty());
  EXPECT_EQ(Events("Admob_RWD_Rewarded"), 0);
  EXPECT_EQ(framework.rewardRequests, 1);
  EXPECT_EQ(net->created(AdFormat::Rewarded), 2);
  EXPECT_TRUE(ctrl->IsRewardAdRequested);
}

// Nothing requested and still loading end the same way: each call adds one toast, and neither a
// show nor a show event is recorded.
TEST_F(AdControllerTest, ShowingARewardedVideoThatIsNotReadyShowsTheToast) {
  ctrl->ShowAdmobRewardedAd();  // none requested
  ctrl->RequestAdmobRewardedAd();
  ctrl->ShowAdmobRewardedAd();  // still loading
  EXPECT_EQ(framework.toasts, (std::vector<std::string>{"Reward ad not available now", "Reward ad not available now"}));
  EXPECT_EQ(net->shows(AdFormat::Rewarded), 0);
  EXPECT_EQ(Events("Admob_RWD_Show"), 0);
}

TEST_F(AdControllerTest, FailedToShowClearsTheFlagAndRequestsAgainInNormalMode) {
  ctrl->RequestAdmobRewardedAd();
  Answer(AdFormat::Rewarded, AdAnswer::LoadOk);
  ctrl->ShowAdmobRewardedAd();
  // Switched off only after the first load is done. A forwarded request would set
  // IsRewardAdRequested again within the next Answer, and the check that the failure cleared it
  // could not pass.
  framework.forwardRewardRequests = false;
  Answer(AdFormat::Rewarded, AdAnswer::ShowFail);
  EXPECT_FALSE(ctrl->IsRewardAdRequested);
  EXPECT_EQ(framework.rewardRequests, 1);
  EXPECT_EQ(Events("Admob_RWD_FailedToShow"), 1);
  EXPECT_TRUE(framework.watched.empty());
}

// In ad-break mode the request opens the popup and the finished load leads straight to the show.
// Once reward and close have both arrived the callback has run and the popup is closed.
TEST_F(AdControllerTest, AdBreakModeOpensThePopupShowsOnLoadAndClosesItAfterTheVideo) {
  framework.adBreakMode = true;
  bool rewarded = false;
  framework.pending = [&rewarded](bool r) { rewarded = r; };
  ctrl->RequestAdmobRewardedAd();
  EXPECT_EQ(framework.adBreakOpens, 1);
  ctrl->RequestAdmobRewardedAd();  // a second call while loading: no second request
  EXPECT_EQ(net->created(AdFormat::Rewarded), 1);
  EXPECT_EQ(framework.adBreakOpens, 1);
  Answer(AdFormat::Rewarded, AdAnswer::LoadOk);
  EXPECT_EQ(net->shows(AdFormat::Rewarded), 1);  // shown without any further call
  Answer(AdFormat::Rewarded, AdAnswer::Reward);
  Answer(AdFormat::Rewarded, AdAnswer::Close);
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(framework.adBreakOpened);
  EXPECT_EQ(framework.rewardRequests, 0);  // nothing is loaded in advance in ad-break mode
  EXPECT_EQ(net->created(AdFormat::Rewarded), 1);
}

// A failed load clears the request flag but makes no call to close the popup, since CloseAdBreak
// would have set adBreakOpened to false.
TEST_F(AdControllerTest, AdBreakModeLoadFailureLeavesThePopupOpen) {
  framework.adBreakMode = true;
  ctrl->RequestAdmobRewardedAd();
  Answer(AdFormat::Rewarded, AdAnswer::LoadFail);
  EXPECT_TRUE(framework.adBreakOpened);
  EXPECT_FALSE(ctrl->IsRewardAdRequested);
  EXPECT_EQ(Events("Admob_RWD_Failed"), 1);
  EXPECT_EQ(net->shows(AdFormat::Rewarded), 0);
}

// The callback throws inside the fake's VideoWatchedSuccessfully, in the middle of the
// controller's handling. The exception has to be caught and logged on the way, because the popup,
// the event and the released ad are all checked as after a normal close.
TEST_F(AdControllerTest, AFailingRewardCallbackDoesNotStopTheCloseHandling) {
  framework.adBreakMode = true;
  framework.pending = [](bool) { throw std::runtime_error("coins store is gone"); };
  ctrl->RequestAdmobRewardedAd();
  Answer(AdFormat::Rewarded, AdAnswer::LoadOk);
  Answer(AdFormat::Rewarded, AdAnswer::Reward);
  Answer(AdFormat::Rewarded, AdAnswer::Close);
  EXPECT_FALSE(framework.adBreakOpened);
  EXPECT_EQ(Events("Admob_RWD_Rewarded"), 1);
  EXPECT_EQ(ctrl->AdmobRewardedAd, nullptr);
  EXPECT_TRUE(kb::Log::HistoryContains("coins store is gone"));
}

// Takes a banner from request to destruction. Its load runs the manager's check once, and from
// then on showing and hiding change only IsShowingAdmobBannerAd and leave the loaded flag set.
TEST_F(AdControllerTest, BannerLoadRunsTheManagerCheckAndShowHideKeepTheFlags) {
  ctrl->RequestAdmobBanner();
  ctrl->RequestAdmobBanner();
  EXPECT_EQ(net->created(AdFormat::Banner), 1);
  EXPECT_EQ(Events("Admob_BAN_Request"), 1);
  ctrl->ShowAdmobBannerAd();  // not loaded: nothing
  EXPECT_FALSE(ctrl->IsShowingAdmobBannerAd);
  Answer(AdFormat::Banner, AdAnswer::LoadOk);
  EXPECT_TRUE(ctrl->IsAdmobBannerAdLoaded);
  EXPECT_TRUE(ctrl->IsBannerAdAvailable());
  EXPECT_EQ(framework.bannerChecks, 1);
  ctrl->ShowAdmobBannerAd();
  ctrl->ShowAdmobBannerAd();
  // Two calls but one event, because showing a banner that is already up is not counted again.
  EXPECT_EQ(Events("Admob_BAN_Show"), 1);
  EXPECT_TRUE(net->showing(AdFormat::Banner));
  ctrl->HideAllBannerAds();
  EXPECT_FALSE(ctrl->IsShowingAdmobBannerAd);
  EXPECT_FALSE(net->showing(AdFormat::Banner));
  EXPECT_TRUE(ctrl->IsAdmobBannerAdLoaded);  // loaded for good: shown and hidden only
  // A loaded banner turns further requests into nothing even while it is hidden.
  // DestroyAdmobBannerAd is what gives the object up.
  ctrl->RequestAdmobBanner();
  EXPECT_EQ(net->created(AdFormat::Banner), 1);
  ctrl->DestroyAdmobBannerAd();
  EXPECT_FALSE(ctrl->IsAdmobBannerAdLoaded);
  EXPECT_EQ(net->liveAds(AdFormat::Banner), 0);
}

// A failure must not run the manager's check, as there is no banner to show. The cleared flag is
// what lets the next request create a second one.
TEST_F(AdControllerTest, AFailedBannerIsRequestedAgainByTheNextCheck) {
  ctrl->RequestAdmobBanner();
  Answer(AdFormat::Banner, AdAnswer::LoadFail);
  EXPECT_FALSE(ctrl->IsBannerAdRequested);
  EXPECT_EQ(Events("Admob_BAN_Failed"), 1);
  EXPECT_EQ(framework.bannerChecks, 0);
  ctrl->RequestAdmobBanner();
  EXPECT_EQ(net->created(AdFormat::Banner), 2);
}

TEST_F(AdControllerTest, AnEventRaisedOffTheMainThreadIsHandledOnTheMainLoop) {
  ctrl->RequestAdmobBanner();
  std::thread sdk([this] { EXPECT_EQ(net->Answer(AdFormat::Banner, AdAnswer::LoadOk), ""); });
  // Joining first makes the next two checks certain: the event has been raised by then, yet the
  // flag and the manager's check stay untouched until a frame runs on the main loop.
  sdk.join();
  EXPECT_FALSE(ctrl->IsAdmobBannerAdLoaded);
  EXPECT_EQ(framework.bannerChecks, 0);
  host.Frames(1);
  EXPECT_TRUE(ctrl->IsAdmobBannerAdLoaded);
  EXPECT_EQ(framework.bannerChecks, 1);
  EXPECT_EQ(Events("Admob_BAN_Loaded"), 1);
}

TEST_F(AdControllerTest, InitClearsTheSixFlags) {
  ctrl->IsVideoRewarded = ctrl->IsShowingAdmobBannerAd = ctrl->IsInterstitialAdRequested = true;
  ctrl->IsRewardAdRequested = ctrl->IsBannerAdRequested = ctrl->IsAdmobBannerAdLoaded = true;
  // Set away from 0 so that a reset would be noticed. Init touches the flags and leaves this count
  // alone.
  ctrl->RewardCheckCount = 3;
  ctrl->Init();
  EXPECT_FALSE(ctrl->IsVideoRewarded || ctrl->IsShowingAdmobBannerAd || ctrl->IsInterstitialAdRequested ||
               ctrl->IsRewardAdRequested || ctrl->IsBannerAdRequested || ctrl->IsAdmobBannerAdLoaded);
  EXPECT_EQ(ctrl->RewardCheckCount, 3);
}

// The expected units are asked from the network itself, so the test repeats no identifiers. The
// override goes in before the boot because the units are read when the controller starts.
TEST(AdControllerTestMode, TestModeUsesTheNetworksSampleUnitsForAllThreeFormats) {
  auto options = ScriptedHost();
  options.buildOverrides = {{"ads.testMode", "true"}};
  kb::app::GameHost host(options);
  ASSERT_TRUE(host.Boot());
  auto* net = kb::Services::Ads();
  AdController* ctrl = AdController::Instance.get();
  ASSERT_TRUE(ctrl && net);
  EXPECT_EQ(ctrl->AdmobInterstialID, net->SampleUnit(AdFormat::Interstitial));
  EXPECT_EQ(ctrl->AdmobRewardedID, net->SampleUnit(AdFormat::Rewarded));
  EXPECT_EQ(ctrl->AdmobBannerID, net->SampleUnit(AdFormat::Banner));
}

TEST(AdControllerLifetime, TheControllerSurvivesWithoutAFrameworkAndReleasesItsAdsWhenDestroyed) {
  AdController::SetFramework(nullptr);
  kb::app::GameHost host(ScriptedHost());
  ASSERT_TRUE(host.Boot());
  auto* net = dynamic_cast<kb::ScriptedAdNetwork*>(kb::Services::Ads());
  AdController* ctrl = AdController::Instance.get();
  ctrl->ShowAdmobRewardedAd();  // no framework to toast through: logged
  ctrl->RequestAdmobBanner();
  ASSERT_EQ(net->Answer(AdFormat::Banner, AdAnswer::LoadOk), "");
  // Left unanswered on purpose, so one loaded ad and one still loading are held when the scene
  // changes.
  ctrl->RequestAdmobRewardedAd();
  EXPECT_EQ(net->liveAds(AdFormat::Banner), 1);
  // The scene change destroys the root and the controller with it. The counts below drop to 0 only
  // if the controller gives up both of its ads on the way out.
  host.engine().scenes().Load("AdNext");  // the root is not marked to survive in this fixture
  host.Frames(2);
  EXPECT_FALSE(AdController::Instance);
  EXPECT_EQ(net->liveAds(AdFormat::Banner), 0);
  EXPECT_EQ(net->liveAds(AdFormat::Rewarded), 0);
}

}  // namespace

namespace {

// What is tested is the host's destructor at the end of each round, which has to cope with an ad
// object still present in the scene.
TEST(AdControllerLifetime, TheGameShutsDownCleanlyWithALocalAdOnScreen) {
  AdController::SetFramework(nullptr);
  for (const char* which : {"interstitial", "banner"}) {
    SCOPED_TRACE(which);
    auto options = ScriptedHost();
    options.ads = "fill=1,latency=0.2,watch=1";
    kb::app::GameHost host(options);
    ASSERT_TRUE(host.Boot());
    AdController* ctrl = AdController::Instance.get();
    bool banner = std::string(which) == "banner";
    banner ? ctrl->RequestAdmobBanner() : ctrl->RequestAdmobInterstitial();
    // These local ads answer by themselves, and 0.3 seconds is longer than the latency of 0.2, so
    // the load is finished before the show.
    host.RunFor(0.3);
    banner ? ctrl->ShowAdmobBannerAd() : ctrl->ShowAdmobInterstitial();
    host.Frames(1);
    EXPECT_NE(kb::GameObject::Find(banner ? "SimulatedBanner" : "SimulatedAd"), nullptr);
    // The next request releases the shown interstitial, which only the network holds now.
    if (!banner) ctrl->RequestAdmobInterstitial();
    host.Frames(1);
    EXPECT_NE(kb::GameObject::Find(banner ? "SimulatedBanner" : "SimulatedAd"), nullptr);
  }  // the host goes with the ad still showing
}

}  // namespace
