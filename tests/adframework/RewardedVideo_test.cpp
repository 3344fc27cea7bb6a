// The rewarded-video flow end to end: the manager's entry, the live ad-network controller and
// its reward gate, the ad-break popup, against the scripted network that holds every load and
// show until the test answers it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "FrameworkTestSupport.h"
#include "adframework/AdBreakPopHandler.h"
#include "adframework/AdController.h"
#include "effects/ToastHandler.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using fwtest::FrameworkRun;
using fwtest::RunOptions;
using kb::AdAnswer;
using kb::AdFormat;
using Actiontype = AdManager::Actiontype;

// Drives one booted game through the manager's public entries while the test plays the ad network.
// Boot must run before the other helpers, because they all reach the game through run_ or the
// services it starts.
class RewardedVideoTest : public ::testing::Test {
 protected:
  // Offline by default: the defaults then count as the applied configuration at once, which the
  // preload needs. Tests that want the configuration still outstanding pass true.
  void Boot(bool online = false) {
    RunOptions o;
    o.online = online;
    o.ads = "scripted";
    run_ = std::make_unique<FrameworkRun>(o);
    ASSERT_TRUE(run_->booted);
    run_->Frames(2);
  }
  // The cast yields null for another kind of network, so this relies on Boot having asked for the
  // "scripted" one.
  kb::ScriptedAdNetwork& Net() { return *dynamic_cast<kb::ScriptedAdNetwork*>(kb::Services::Ads()); }
  // Settles the rewarded load or show now in progress. A refused answer fails the test with the
  // network's own reason, and the frame stepped afterwards lets the game react before the caller
  // checks anything.
  void Answer(AdAnswer answer) {
    std::string why = Net().Answer(AdFormat::Rewarded, answer);
    ASSERT_EQ(why, "");
    run_->Frames(1);
  }
  // The first video, preloaded by the first action after the configuration settled.
  void Preload() {
    // A won level is what prompts the preload here. Exactly one load must have started, since
    // later checks count from this one.
    manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
    ASSERT_EQ(Net().loadsStarted(AdFormat::Rewarded), 1);
    Answer(AdAnswer::LoadOk);
  }
  // Makes a callback that logs its call instead of paying, so that order, number and result can be
  // compared in one go: Record("offer") called with true adds "offer true".
  AdManager::RewardVideoCallback Record(const std::string& name) {
    return [this, name](bool rewarded) { calls_.push_back(name + (rewarded ? " true" : " false")); };
  }
  AdManager& manager() { return run_->manager(); }
  std::string Toast() { return ToastHandler::Instance->ToastTxt->text; }
  bool AdBreakOpen() { return AdBreakPopHandler::Instance->IsOpened; }

  std::unique_ptr<FrameworkRun> run_;
  std::vector<std::string> calls_;
};

TEST_F(RewardedVideoTest, RewardThenCloseRunsTheCallbackOnceAtTheClose) {
  Boot();
  Preload();
  manager().ShowRewardVideoWithCallback(Record("offer"));
  EXPECT_EQ(Net().shows(AdFormat::Rewarded), 1);
  Answer(AdAnswer::Reward);
  // The reward alone must not pay; the callback waits until the player is back from the video.
  EXPECT_TRUE(calls_.empty());
  Answer(AdAnswer::Close);
  EXPECT_EQ(calls_, (std::vector<std::string>{"offer true"}));
  // The pending callback is dropped once it has run, so a later event has nothing left to pay.
  EXPECT_FALSE(static_cast<bool>(manager().RewardSuccessEvent));
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 2) << "the next video loads after the close";
}

TEST_F(RewardedVideoTest, CloseThenRewardRunsTheCallbackOnceAtTheReward) {
  Boot();
  Preload();
  manager().ShowRewardVideoWithCallback(Record("offer"));
  Answer(AdAnswer::Close);
  // A close without a reward may still be followed by one, so the offer stays pending rather than
  // being refused here.
  EXPECT_TRUE(calls_.empty());
  Answer(AdAnswer::Reward);
  EXPECT_EQ(calls_, (std::vector<std::string>{"offer true"}));
}

TEST_F(RewardedVideoTest, CloseWithoutRewardPaysNothingAndLoadsTheNext) {
  Boot();
  Preload();
  manager().ShowRewardVideoWithCallback(Record("offer"));
  Answer(AdAnswer::Close);
  // Extra frames give a wrongly delayed callback the chance to show up before the list is checked.
  run_->Frames(5);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 2);
  // The next video pays the next offer only.
  Answer(AdAnswer::LoadOk);
  // The unpaid first offer is still pending at this point, and this call replaces it. If both were
  // kept, "offer true" would appear in the list as well.
  manager().ShowRewardVideoWithCallback(Record("second"));
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  EXPECT_EQ(calls_, (std::vector<std::string>{"second true"}));
}

TEST_F(RewardedVideoTest, TwoOffersBeforeTheVideoEndsPayOnlyTheSecond) {
  Boot();
  Preload();
  manager().ShowRewardVideoWithCallback(Record("first"));
  // The second request cannot show anything, yet it takes over the pending callback, so the video
  // already running pays "second".
  manager().ShowRewardVideoWithCallback(Record("second"));
  EXPECT_EQ(Toast(), "Reward ad not available now") << "the only video is already on screen";
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  EXPECT_EQ(calls_, (std::vector<std::string>{"second true"}));
}

TEST_F(RewardedVideoTest, FailedShowKeepsTheOfferPendingAndLoadsAgain) {
  Boot();
  Preload();
  manager().ShowRewardVideoWithCallback(Record("offer"));
  Answer(AdAnswer::ShowFail);
  EXPECT_TRUE(calls_.empty());
  // Unlike a paid offer, this one keeps its callback, and only the load count moves: one from the
  // preload, one after the failure.
  EXPECT_TRUE(static_cast<bool>(manager().RewardSuccessEvent));
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 2);
}

TEST_F(RewardedVideoTest, ACallbackThatFailsDoesNotStopTheCloseHandling) {
  Boot();
  Preload();
  // Throws from inside the payment, where the close handling is still under way.
  manager().ShowRewardVideoWithCallback([](bool) { throw std::runtime_error("coin credit broke"); });
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  EXPECT_TRUE(kb::Log::HistoryContains("coin credit broke"));
  // The second load is started by the close handling, so reaching 2 shows that the exception was
  // caught and logged without cutting it short.
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 2);
}

TEST_F(RewardedVideoTest, BeforeTheCommonFileNothingIsPreloadedAndTheToastShows) {
  Boot(/*online=*/true);  // the configuration host refuses, so the file never counts as applied
  manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 0);
  manager().ShowRewardVideoWithCallback(Record("offer"));
  EXPECT_EQ(Toast(), "Reward ad not available now");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(RewardedVideoTest, AfterAFailedLoadEveryOfferShowsTheToast) {
  Boot();
  manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  Answer(AdAnswer::LoadFail);
  for (int i = 0; i < 2; ++i) {
    // Cleared on each pass, otherwise the second check could succeed on the text left by the
    // first.
    ToastHandler::Instance->ToastTxt->text.clear();
    manager().ShowRewardVideoWithCallback(Record("offer"));
    EXPECT_EQ(Toast(), "Reward ad not available now");
  }
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 1) << "normal mode does not retry a failed load";
}

TEST_F(RewardedVideoTest, AdBreakModeLoadsBehindThePopupAndPaysTheNewestOffer) {
  Boot();
  // Set after the boot because the record belongs to the manager of this run.
  run_->config().IsRwdAdBreakEnabled = 1;
  manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 0) << "nothing is loaded in advance";

  manager().ShowRewardVideoWithCallback(Record("first"));
  EXPECT_TRUE(AdBreakOpen());
  // Replaces the waiting callback while the load for the first request is still running, and that
  // one load serves the newer offer.
  manager().ShowRewardVideoWithCallback(Record("second"));
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 1) << "no second load while the first runs";
  Answer(AdAnswer::LoadOk);
  EXPECT_EQ(Net().shows(AdFormat::Rewarded), 1) << "shown as soon as it loaded";
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  EXPECT_EQ(calls_, (std::vector<std::string>{"second true"}));
  // The popup went away without a press, unlike after a failed load.
  EXPECT_FALSE(AdBreakOpen());
  EXPECT_EQ(Net().loadsStarted(AdFormat::Rewarded), 1) << "ad-break mode loads only when asked";
}

TEST_F(RewardedVideoTest, AdBreakModeFailedLoadLeavesThePopupForThePlayerToClose) {
  Boot();
  run_->config().IsRwdAdBreakEnabled = 1;
  manager().ShowRewardVideoWithCallback(Record("offer"));
  Answer(AdAnswer::LoadFail);
  EXPECT_TRUE(AdBreakOpen());
  EXPECT_EQ(Net().shows(AdFormat::Rewarded), 0);
  // Pressed through the UI by name rather than by calling Close, so the button's own wiring is
  // tested too.
  ASSERT_EQ(kb::UiSystem::Current()->PressByName("AdBreakCloseBtn"), kb::PressResult::Pressed);
  EXPECT_FALSE(AdBreakOpen());
  EXPECT_TRUE(calls_.empty());
}

TEST_F(RewardedVideoTest, BannerLoadReRunsThePageCheck) {
  Boot();
  // Moves the game clock past the three-second menu wait before a page is reported.
  run_->RunUntil(3.5);
  manager().RunActions(AdManager::PageType::Pause, 1, 0);
  ASSERT_EQ(Net().loadsStarted(AdFormat::Banner), 1);
  // The Answer helper speaks only for rewarded videos, so the banner is answered directly. No page
  // is reported between this and the check, so the load alone must bring the banner up.
  ASSERT_EQ(Net().Answer(AdFormat::Banner, AdAnswer::LoadOk), "");
  run_->Frames(1);
  EXPECT_TRUE(Net().showing(AdFormat::Banner));
  // Moving to a page without a banner hides the one on screen.
  manager().RunActions(AdManager::PageType::InGame, 1, 0);
  EXPECT_FALSE(Net().showing(AdFormat::Banner));
}

}  // namespace
