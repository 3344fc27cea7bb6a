// The framework manager on the real boot scene: interstitial pacing, the first level with ads,
// the launch interstitial, banner control per page, rotation, the rewarded-video entry,
// page-visit counters, level-end popups and the link operations.

#include "adframework/AdManager.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "adframework/MenuAdPage.h"
#include "effects/ToastHandler.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "social/RatePage.h"
#include "social/SharePage.h"

namespace {

using fwtest::FrameworkRun;
using fwtest::RecordingController;
using fwtest::RunOptions;
using PageType = AdManager::PageType;
using Actiontype = AdManager::Actiontype;

// Offline: the defaults are in force from the first frame and nothing waits for a download.
struct Offline {
  // Declared before the run and so destroyed after it, because the game holds its address through
  // the options.
  RecordingController ads;
  std::unique_ptr<FrameworkRun> run;
  explicit Offline(std::vector<std::pair<std::string, std::string>> settings = {}) {
    RunOptions o;
    o.online = false;
    o.controller = &ads;
    o.settings = std::move(settings);
    run = std::make_unique<FrameworkRun>(o);
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed boot is recorded
    // here and the test goes on.
    EXPECT_TRUE(run->booted);
  }
  AdManager& manager() { return run->manager(); }
  Ad_Configs& config() { return run->config(); }
};

TEST(AdManagerTest, BootReachesTheMenuAfterThePictureWaitAndCountsTheStart) {
  Offline o;
  EXPECT_EQ(kb::Prefs::GetInt("SessionCount", -1), 1);
  // The stored count already includes this start while the manager's own field does not, so the
  // two differ by one.
  EXPECT_EQ(o.manager().SessionCount, 0);
  EXPECT_EQ(o.manager().gameObject()->name(), "AdManager");
  // The point where the climbing text stops is only known to lie between 0.3 and 0.7, so the test
  // checks the bounds and not a value.
  EXPECT_GE(o.manager().DummyLoadingvalue, 0.3f);
  EXPECT_LE(o.manager().DummyLoadingvalue, 0.7f);
  o.run->RunFor(1);
  // The loading text climbs on its own, one thousandth a frame.
  ASSERT_TRUE(o.manager().LoadingTxt);
  // The cast cuts the fraction off, so a climb of 0.059 reads "Loading 5%".
  EXPECT_EQ(o.manager().LoadingTxt->text, "Loading " + std::to_string(static_cast<int>(o.manager().DummyLoadingPercentage * 100)) + "%");
  EXPECT_GT(o.manager().DummyLoadingPercentage, 0.05f);
  // Two readings around the three-second wait: the boot scene is still up at 2.95 seconds and the
  // menu is open by 3.3.
  o.run->RunUntil(2.95);
  EXPECT_EQ(o.run->Scene(), "Boot");
  o.run->RunUntil(3.3);
  EXPECT_EQ(o.run->Scene(), "MenuScene");
  EXPECT_TRUE(o.manager().IsLaunchAdChecked);
  EXPECT_FALSE(o.manager().Loading->activeSelf());
  // The framework root and its popups came along.
  EXPECT_TRUE(MenuAdPage::instance);
  EXPECT_TRUE(ToastHandler::Instance);
}

TEST(AdManagerTest, LoadingTextFollowsTheRealProgressOnceItPassesTheClimb) {
  Offline o;
  // Building one object a frame spreads the menu's load over many frames. Otherwise the real
  // progress could jump to the end without being seen between the climb's stop and 1.
  o.run->engine().scenes().SetObjectsPerFrame(1);  // a menu that takes many frames to build
  o.run->RunUntil(3);
  int followed = 0;
  // The limit of 600 frames ends the loop if the menu never opens, and the scene check after it
  // then fails instead of the test hanging.
  for (int frame = 0; frame < 600 && o.run->Scene() != "MenuScene"; ++frame) {
    o.run->Frames(1);
    float real = o.manager().FinalLoadingPercentage;
    // Below DummyLoadingvalue the text may still show the climb, so only progress beyond it is
    // compared, and a finished load is left out.
    if (real > o.manager().DummyLoadingvalue && real < 1) {
      EXPECT_EQ(o.manager().LoadingTxt->text, "Loading " + std::to_string(static_cast<int>(real * 100)) + "%");
      ++followed;
    }
  }
  EXPECT_EQ(o.run->Scene(), "MenuScene");
  // If no frame met the condition, the loop would pass without comparing a single text. The
  // counter rules that out.
  EXPECT_GT(followed, 0) << "the load never showed its own progress";
}

// Each field is first moved off its default, so that a reset shows: AdDelay goes from 45 back to
// 30, IsAdsOn from 0 to 1 and the rating list from {3} to 2 and 5.
TEST(AdManagerTest, DisablingTheManagerResetsTheRecord) {
  Offline o;
  o.config().AdDelay = 45;
  o.config().RatingPopInLevels = {3};
  o.config().IsAdsOn = 0;
  o.config().AdStartFromlvl = 4;
  o.manager().SetEnabled(false);
  EXPECT_EQ(o.config().AdDelay, 30);
  // The field comes back as text with its entries joined by underscores, so levels 2 and 5 read as
  // 2_5.
  EXPECT_EQ(FrameworkRun::Field("RatingPopInLevels"), "2_5");
  EXPECT_EQ(o.config().IsAdsOn, 1);
  EXPECT_EQ(o.config().AdStartFromlvl, 4) << "the reset leaves the first ad level alone";
}

// The 30-second delay runs between attempts. The first comes at 10 seconds, the one at 30 is only
// 20 later and is dropped, and the one at 55 is 45 later and passes.
TEST(AdManagerTest, PacingShowsAtTenSecondsNotTwentyLaterButFortyFiveLater) {
  Offline o;
  o.run->RunUntil(10);
  o.ads.interstitialLoaded = true;
  o.manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  EXPECT_EQ(o.ads.interstitialShows, 1);

  o.run->RunUntil(30);
  // Loaded again so that only the delay can hold this attempt back. The ad is not used up here and
  // is still there for the attempt at 55 seconds.
  o.ads.interstitialLoaded = true;
  o.manager().RunActions_2(Actiontype::Lvl_Fail, 1, 0);
  EXPECT_EQ(o.ads.interstitialShowAsks, 1) << "20 seconds after the first is inside the 30-second delay";

  o.run->RunUntil(55);
  o.manager().RunActions_2(Actiontype::Lvl_Fail, 1, 0);
  EXPECT_EQ(o.ads.interstitialShows, 2);
}

// The delay counts from the attempt and not from an ad the player saw. The ask at 10 seconds finds
// nothing, yet at 20 a loaded ad is not even asked for, because only 10 of the 30 seconds have
// gone.
TEST(AdManagerTest, AnAttemptWithoutALoadedAdStillStartsTheDelay) {
  Offline o;
  o.run->RunUntil(10);
  o.manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  EXPECT_EQ(o.ads.interstitialShowAsks, 1);
  EXPECT_EQ(o.ads.interstitialShows, 0);
  o.run->RunUntil(20);
  o.ads.interstitialLoaded = true;
  o.manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  EXPECT_EQ(o.ads.interstitialShowAsks, 1);
  // An action whose switch is off never shows one.
  o.run->RunUntil(45);
  // At 45 seconds the delay is over, 35 seconds after the attempt, so the action's own switch is
  // all that stops this one.
  o.manager().RunActions_2(Actiontype::Pause_Home, 1, 0);
  EXPECT_EQ(o.ads.interstitialShowAsks, 1);
}

// With ads starting at level 3, level 1 requests nothing and level 2 already loads one ahead, but
// that ad may be shown only from level 3 on.
TEST(AdManagerTest, AdStartFromLevelGatesRequestsOneLevelEarlyAndDisplays) {
  Offline o;
  o.config().AdStartFromlvl = 3;
  o.manager().RunActions(PageType::InGame, 1, 0);
  EXPECT_EQ(o.ads.interstitialRequests, 0);
  o.manager().RunActions(PageType::InGame, 2, 0);
  EXPECT_EQ(o.ads.interstitialRequests, 1);

  o.run->RunUntil(10);
  o.ads.interstitialLoaded = true;
  // An ad is loaded and no earlier attempt has started the delay, so the level alone refuses this
  // one.
  o.manager().RunActions_2(Actiontype::Lvl_Win, 2, 0);
  EXPECT_EQ(o.ads.interstitialShowAsks, 0);
  o.manager().RunActions_2(Actiontype::Lvl_Win, 3, 0);
  EXPECT_EQ(o.ads.interstitialShows, 1);

  // Ads switched off: no request at all.
  o.config().IsAdsOn = 0;
  // Level 5 is well past the first ad level, which leaves IsAdsOn as the only reason for the count
  // to stay at 1.
  o.manager().RunActions(PageType::InGame, 5, 0);
  EXPECT_EQ(o.ads.interstitialRequests, 1);
}

// Here asks counts the attempts and shows only those that found an ad, so a case with 1 and 0 is
// an attempt made with nothing loaded.
struct LaunchCase {
  bool switchOn, loaded;
  int asks, shows;
};

class LaunchAdTest : public ::testing::TestWithParam<LaunchCase> {};

// The three seconds run from the opening of the menu, itself a little after 3 seconds. Nothing may
// be asked by 5.9, and the single try has to be over by 7.
TEST_P(LaunchAdTest, TriedOnceThreeSecondsAfterTheMenuOpens) {
  Offline o;
  o.config().SetActionOn(Actiontype::Launch_Ad, GetParam().switchOn);
  o.ads.interstitialLoaded = GetParam().loaded;
  o.run->RunUntil(5.9);  // the menu opened a little after 3 s
  EXPECT_EQ(o.ads.interstitialShowAsks, 0);
  o.run->RunUntil(7);
  EXPECT_EQ(o.ads.interstitialShowAsks, GetParam().asks);
  EXPECT_EQ(o.ads.interstitialShows, GetParam().shows);
  // In the cases that start switched on this shows the try turning its own switch off, which keeps
  // it to one per launch.
  EXPECT_FALSE(o.config().IsActionOn(Actiontype::Launch_Ad));
  // Later menu scenes do not schedule it again.
  o.run->RunFor(40);
  o.ads.interstitialLoaded = true;
  o.manager().CallForLaunchAd();
  EXPECT_EQ(o.ads.interstitialShowAsks, GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchAdTest,
                         ::testing::Values(LaunchCase{true, true, 1, 1}, LaunchCase{true, false, 1, 0},
                                           LaunchCase{false, true, 0, 0}));

TEST(AdManagerTest, BannerFollowsThePageAndTheForceHideFlag) {
  Offline o;
  EXPECT_TRUE(o.manager().IsForceHideBannerAd) << "no banner before the first scene has loaded";
  // The force-hide flag overrules the page. Pause is a page with a banner, as the same call shows
  // after the menu has loaded, but here not even a request goes out.
  o.manager().RunActions(PageType::Pause, 1, 0);
  EXPECT_EQ(o.ads.bannerRequests, 0);

  o.run->RunUntil(3.5);
  EXPECT_FALSE(o.manager().IsForceHideBannerAd);
  o.manager().RunActions(PageType::Pause, 1, 0);
  EXPECT_EQ(o.ads.bannerRequests, 1);
  // Plays the network's answer. The player is still on Pause, so the banner appears without
  // another page action.
  o.ads.BannerLoads();
  EXPECT_TRUE(o.ads.bannerShowing);
  o.manager().RunActions(PageType::InGame, 1, 0);
  EXPECT_FALSE(o.ads.bannerShowing);
  o.manager().RunActions(PageType::Pause, 1, 0);
  EXPECT_TRUE(o.ads.bannerShowing);
  // Returning to Pause shows the banner that is already loaded, so the request count stays at 1.
  EXPECT_EQ(o.ads.bannerRequests, 1);

  // A banner rotation entry that is not the ad network neither shows nor hides it.
  o.config().RotationBannerAdsList = {2};
  o.manager().RunActions(PageType::LFPage, 1, 0);
  o.manager().RunActions(PageType::Pause, 1, 0);
  EXPECT_FALSE(o.ads.bannerShowing);
}

// The banner is asked for on Pause but arrives during play. The check made at load time has to go
// by the page open at that moment and not by the page that asked, and a show count of 0 rules out
// even a brief appearance.
TEST(AdManagerTest, BannerThatLoadsAfterThePageWasLeftStaysHidden) {
  Offline o;
  o.run->RunUntil(3.5);
  o.manager().RunActions(PageType::Pause, 1, 0);
  o.manager().RunActions(PageType::InGame, 1, 0);
  o.ads.BannerLoads();
  EXPECT_FALSE(o.ads.bannerShowing);
  EXPECT_EQ(o.ads.bannerShows, 0);
}

TEST(AdManagerTest, MenuPromotionPageHidesTheBannerUntilItCloses) {
  Offline o;
  o.run->RunUntil(3.5);
  // With the menu's banner switched on and loaded, it is the promotion page and not the page
  // setting that keeps the banner hidden below.
  o.config().M_Ad_BannerAtPage[0].IsActive = true;
  o.ads.bannerLoaded = true;
  // Set by hand, because an offline run downloads no picture.
  o.manager().MenuAdTexture = "promotion/menu";
  o.manager().RunActions(PageType::Menu, 1, 0);
  // The flags change at once, while the page itself appears only after its delay: it is still
  // inactive at 0.9 seconds and active at 1.1. The banner is therefore already gone when the page
  // comes up.
  EXPECT_TRUE(o.manager().IsMenuAdShown);
  EXPECT_TRUE(o.manager().IsForceHideBannerAd);
  EXPECT_FALSE(o.ads.bannerShowing);
  ASSERT_TRUE(MenuAdPage::instance);
  o.run->RunFor(0.9);
  EXPECT_FALSE(MenuAdPage::instance->gameObject()->activeSelf()) << "shown after menuAdDelay";
  o.run->RunFor(0.2);
  EXPECT_TRUE(MenuAdPage::instance->gameObject()->activeSelf());
  o.config().MenuAdLinkTo = "https://promo.kerbside.example/night-taxi";
  // One click does the whole exit: it closes the page, opens the link, drops the force-hide flag
  // and brings the banner back, all before the call returns.
  MenuAdPage::instance->MenuAdClick();
  EXPECT_FALSE(MenuAdPage::instance->gameObject()->activeSelf());
  EXPECT_EQ(o.run->opened, (std::vector<std::string>{"https://promo.kerbside.example/night-taxi"}));
  EXPECT_FALSE(o.manager().IsForceHideBannerAd);
  EXPECT_TRUE(o.ads.bannerShowing);
}

// Three menu visits in a row: no picture, picture but switched off, and both in place. A refused
// visit must leave IsMenuAdShown false, or the third could no longer show the page.
TEST(AdManagerTest, MenuPromotionPageOnlyWhenSwitchedOnAndThePictureArrived) {
  Offline o;
  o.run->RunUntil(3.5);
  o.manager().RunActions(PageType::Menu, 1, 0);
  EXPECT_FALSE(o.manager().IsMenuAdShown) << "no picture yet: a later menu action may still show it";
  o.config().IsMenuAdOn = 0;
  o.manager().MenuAdTexture = "promotion/menu";
  o.manager().RunActions(PageType::Menu, 1, 0);
  EXPECT_FALSE(o.manager().IsMenuAdShown);
  o.config().IsMenuAdOn = 1;
  o.manager().RunActions(PageType::Menu, 1, 0);
  EXPECT_TRUE(o.manager().IsMenuAdShown);
}

TEST(AdManagerTest, RotationFollowsThePriorityList) {
  Offline o;
  Ad_Configs& c = o.config();
  c.RotationAdsList = {1, 0, 1};
  c.RotationVideoAdsList = {1, 1};
  c.RotationBannerAdsList = {1, 1};
  c.AdPriorityList = {0, 0, 0};
  o.manager().SetInitialAdIndex();
  EXPECT_EQ(o.ads.preferences, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(o.manager().AdIndexAtRAdsList, 0);
  EXPECT_EQ(o.manager().AdIndexAtVideoRAdsList, 0);
  EXPECT_EQ(o.manager().AdIndexAtBannerAdsList, 0);
  EXPECT_TRUE(o.manager().IsForceHideBannerAd);

  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    // Steps of 31 seconds clear the 30-second delay, so each ShowAd is a real attempt and moves
    // the index by one. With three entries it runs 1, 2 and back to 0.
    o.run->RunFor(31);
    o.manager().ShowAd();
    seen.push_back(o.manager().AdIndexAtRAdsList);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  // Videos are not paced, so two calls in a row both count, and with two entries the index goes to
  // 1 and back to 0.
  o.manager().ShowRewardVideoWithCallback([](bool) {});
  EXPECT_EQ(o.manager().AdIndexAtVideoRAdsList, 1);
  o.manager().ShowRewardVideoWithCallback([](bool) {});
  EXPECT_EQ(o.manager().AdIndexAtVideoRAdsList, 0);

  // Entry 0 at 1 keeps the interstitial index where it is after a display; a list shorter
  // than three counts its missing entries as 1.
  c.AdPriorityList = {1};
  o.manager().AdIndexAtRAdsList = 2;
  o.run->RunFor(31);
  o.manager().ShowAd();
  EXPECT_EQ(o.manager().AdIndexAtRAdsList, 2);
  // The explicit step moves on whatever the priority list says. From 2, the last of three entries,
  // it wraps to 0.
  o.manager().setNextInterstitialAdIndex();
  EXPECT_EQ(o.manager().AdIndexAtRAdsList, 0);
}

// Time and a loaded ad are both in place, so the empty list alone stops ShowAd. Any index into
// that list would lie past its end.
TEST(AdManagerTest, ShowAdNeedsARotationList) {
  Offline o;
  o.run->RunUntil(10);
  o.ads.interstitialLoaded = true;
  o.config().RotationAdsList.clear();
  o.manager().ShowAd();
  EXPECT_EQ(o.ads.interstitialShowAsks, 0);
}

// --- rewarded videos -------------------------------------------------------------------

TEST(AdManagerTest, FirstRewardedVideoIsPreloadedOnceTheConfigurationIsSettled) {
  Offline o;
  EXPECT_EQ(o.ads.rewardedRequests, 0);
  o.manager().RunActions_2(Actiontype::Pause_Click, 1, 0);
  EXPECT_EQ(o.ads.rewardedRequests, 1);
  // This flag marks the first preload as done and keeps the Lvl_Win action below from asking for a
  // second video.
  EXPECT_TRUE(o.manager().RequestRwdFirstTime);
  o.manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
  EXPECT_EQ(o.ads.rewardedRequests, 1);
}

TEST(AdManagerTest, NoPreloadBeforeTheCommonFileNorInAdBreakMode) {
  {
    // Online, but the configuration host refuses: the file never counts as loaded.
    RecordingController ads;
    RunOptions options;
    options.controller = &ads;
    FrameworkRun run(options);
    run.Frames(10);
    // Confirms that the case is set up as meant. If the file did count as loaded, the missing
    // request below would have another cause.
    EXPECT_FALSE(run.reader().IsXmlDataLoaded);
    run.manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
    EXPECT_EQ(ads.rewardedRequests, 0);
    bool called = false;
    // An ask made before the file is there ends in the toast, and the callback is not run, not
    // even with false.
    run.manager().ShowRewardVideoWithCallback([&](bool) { called = true; });
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Reward ad not available now");
    EXPECT_FALSE(called);
  }
  {
    // The braces have ended the first run by now. This one is offline with its configuration
    // settled, so the ad-break switch is the only reason left for not preloading.
    Offline o;
    o.config().IsRwdAdBreakEnabled = 1;
    o.manager().RunActions_2(Actiontype::Lvl_Win, 1, 0);
    EXPECT_EQ(o.ads.rewardedRequests, 0);
  }
}

TEST(AdManagerTest, RewardCallbackRunsOnceAndOnlyTheNewestOne) {
  Offline o;
  std::vector<std::string> calls;
  o.ads.rewardedLoaded = true;
  o.manager().ShowRewardVideoWithCallback([&](bool r) { calls.push_back(std::string("first ") + (r ? "true" : "false")); });
  EXPECT_EQ(o.ads.rewardedShows, 1);
  // Replaces the callback still waiting from the first ask. Of the two reports that follow, the
  // first runs this one and the second finds nothing to run, which leaves a single entry.
  o.manager().ShowRewardVideoWithCallback([&](bool r) { calls.push_back(std::string("second ") + (r ? "true" : "false")); });
  o.manager().VideoWatchedSuccessfully(true);
  o.manager().VideoWatchedSuccessfully(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"second true"}));

  // A callback may offer the next video from inside itself; that offer stays pending.
  int inner = 0;
  // The manager has to empty its slot before it runs the callback. Emptying it afterwards would
  // wipe the offer made in here, and the next report would leave inner at 0.
  o.manager().ShowRewardVideoWithCallback([&](bool) {
    o.manager().ShowRewardVideoWithCallback([&](bool) { ++inner; });
  });
  o.manager().VideoWatchedSuccessfully(true);
  EXPECT_TRUE(static_cast<bool>(o.manager().RewardSuccessEvent));
  o.manager().VideoWatchedSuccessfully(true);
  EXPECT_EQ(inner, 1);
}

// The manager passes the ask on although nothing is loaded, so the recorder counts 1 and the
// player gets the toast. The callback is stored but not run.
TEST(AdManagerTest, NoVideoReadyShowsTheToast) {
  Offline o;
  bool called = false;
  o.manager().ShowRewardVideoWithCallback([&](bool) { called = true; });
  EXPECT_EQ(o.ads.rewardedShowAsks, 1);
  EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Reward ad not available now");
  EXPECT_TRUE(ToastHandler::Instance->gameObject()->activeSelf());
  EXPECT_FALSE(called);
  EXPECT_TRUE(static_cast<bool>(o.manager().RewardSuccessEvent)) << "it stays pending until replaced";
}

// In this mode the player's ask starts the load, and AdController shows the video itself once it
// has arrived. That is why one request and no show ask are expected, while the rotation index
// still moves from 0 to 1.
TEST(AdManagerTest, AdBreakModeRequestsInsteadOfShowing) {
  Offline o;
  o.config().IsRwdAdBreakEnabled = 1;
  o.config().RotationVideoAdsList = {1, 1};
  o.config().AdPriorityList = {0, 1, 1};
  o.manager().ShowRewardVideoWithCallback([](bool) {});
  EXPECT_EQ(o.ads.rewardedRequests, 1);
  EXPECT_EQ(o.ads.rewardedShowAsks, 0);
  EXPECT_EQ(o.manager().AdIndexAtVideoRAdsList, 1);
}

// --- counters, popups, links -----------------------------------------------------------

TEST(AdManagerTest, PageVisitCountersStartAtTwoOnAFreshInstall) {
  Offline o;
  // A fresh install has no stored counter, and the missing value counts as 1, so the first visit
  // stores 2 and the second 3.
  o.manager().RunActions(PageType::LvlSelection, 1, 0);
  EXPECT_EQ(kb::Prefs::GetInt("LevelsPageNavigationCount", -1), 2);
  o.manager().RunActions(PageType::LvlSelection, 1, 0);
  EXPECT_EQ(kb::Prefs::GetInt("LevelsPageNavigationCount", -1), 3);
  // Follows the stored counter of the page just visited.
  EXPECT_EQ(o.manager().PageNavigateCount, 3);
  o.manager().RunActions(PageType::Upgrade, 1, 0);
  EXPECT_EQ(kb::Prefs::GetInt("UpgradePageNavigationCount", -1), 2);
  EXPECT_EQ(o.ads.interstitialRequests, 0) << "their action switches are off by default";
  // A damaged counter at the top of the range stays there.
  kb::Prefs::SetInt("LevelsPageNavigationCount", 2147483647);
  o.manager().RunActions(PageType::LvlSelection, 1, 0);
  EXPECT_EQ(kb::Prefs::GetInt("LevelsPageNavigationCount", -1), 2147483647);
  // The same page action as above, now with its switch on, so the request depends on the switch
  // and not on the visit alone.
  o.config().SetActionOn(Actiontype::Upgrade_Play, true);
  o.manager().RunActions(PageType::Upgrade, 1, 0);
  EXPECT_EQ(o.ads.interstitialRequests, 1);
}

// Which popups a level end opens: the rate and share pages of the framework root are looked
// at; the popups of other parts of the game are read from the log of the calls the manager made.
struct PopupCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must differ from case to case.
  const char* name;
  PageType page;
  int level;
  bool reachable;
  // Text and not a bool, because the IsRated preference is stored as "true" or "false".
  std::string rated;
  // Written to UpgradeSingleItemWatch. At 1 it stops the unlock offer after a win at level 9 but
  // not after a failure at level 4.
  int singleItemWatch;
  std::vector<std::string> opened;
};

class LevelEndPopupTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(LevelEndPopupTest, OpensThePopupsOfTheLevel) {
  const PopupCase& c = GetParam();
  Offline o;
  Ad_Configs& cfg = o.config();
  // The lists decide what each case can open. Level 8 is in both the gift list and the
  // watch-to-unlock list for a win, which shows that the gift goes first. The rating list keeps
  // its default levels 2 and 5.
  cfg.SharingPopInLevels = {50, 7};
  cfg.GiftPopInLevels = {8};
  cfg.WatchToUnlockPopList_LC = {8, 9};
  cfg.WatchToUnlockPopList_LF = {4};
  kb::Prefs::SetString("IsRated", c.rated);
  kb::Prefs::SetInt("UpgradeSingleItemWatch", c.singleItemWatch);
  bool reachable = c.reachable;
  // Replaces the manager's own network check, so a case can count as reachable although the run is
  // offline.
  o.manager().reachability = [reachable] { return reachable; };
  // Cleared after the boot, so the search below finds only what this one RunActions call logged.
  kb::Log::ClearHistory();
  o.manager().RunActions(c.page, c.level, 0);
  // Used in both directions: a popup the case does not list has to stay closed, so each case
  // checks all four.
  auto expected = [&c](const std::string& popup) {
    return std::find(c.opened.begin(), c.opened.end(), popup) != c.opened.end();
  };
  EXPECT_EQ(RatePage::instance->gameObject()->activeSelf(), expected("RatePage"));
  EXPECT_EQ(SharePage::instance->gameObject()->activeSelf(), expected("SharePage"));
  for (const std::string popup : {"GiftBoxPopUp", "WatchToUnlockPopUp"}) {
    EXPECT_EQ(kb::Log::HistoryContains(popup + ".Open"), expected(popup)) << popup;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEndPopupTest,
    ::testing::Values(PopupCase{"RateAtLevel2", PageType::LCPage, 2, true, "false", 0, {"RatePage"}},
                      PopupCase{"RatedAlready", PageType::LCPage, 2, true, "true", 0, {}},
                      PopupCase{"ShareAtLevel50", PageType::LCPage, 50, true, "false", 0, {"SharePage"}},
                      PopupCase{"RateBeforeShare", PageType::LCPage, 5, true, "false", 0, {"RatePage"}},
                      PopupCase{"Unreachable", PageType::LCPage, 2, false, "false", 0, {}},
                      PopupCase{"GiftBeatsWatchToUnlock", PageType::LCPage, 8, true, "false", 0, {"GiftBoxPopUp"}},
                      PopupCase{"WatchToUnlockOnWin", PageType::LCPage, 9, true, "false", 0, {"WatchToUnlockPopUp"}},
                      PopupCase{"WatchToUnlockUsedUp", PageType::LCPage, 9, true, "false", 1, {}},
                      PopupCase{"WatchToUnlockOnFailIgnoresUse", PageType::LFPage, 4, true, "false", 1, {"WatchToUnlockPopUp"}},
                      PopupCase{"FailUnreachable", PageType::LFPage, 4, false, "false", 0, {}},
                      PopupCase{"ShareAndNothingElse", PageType::LCPage, 7, true, "true", 0, {"SharePage"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The preference is written at once and the coins follow later. An amount of 0 leaves the 100
// coins alone after 3 seconds, while 50 is still missing after 1.9 seconds and there after 2.1,
// which makes 150.
TEST(AdManagerTest, SocialLinksStoreTheirKeyAndGrantCoinsTwoSecondsLater) {
  Offline o;
  o.manager().YoutubeSubscribe(0);
  ASSERT_EQ(o.run->opened.size(), 1u);
  EXPECT_EQ(o.run->opened[0], "https://video.kerbside.example/kerbside");
  EXPECT_EQ(kb::Prefs::GetString("YoutubeUsed"), "true");
  kb::Prefs::SetInt("TotalCoins", 100);
  o.run->RunFor(3);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 100);

  o.manager().InstagramFollow(50);
  EXPECT_EQ(kb::Prefs::GetString("InstagramUsed"), "true");
  o.run->RunFor(1.9);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 100);
  o.run->RunFor(0.2);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 150);
}

struct PublisherCase {
  const char* publisher;
  const char* privacy;
  const char* developer;
};

class PublisherLinkTest : public ::testing::TestWithParam<PublisherCase> {};

TEST_P(PublisherLinkTest, PrivacyAndDeveloperPagesOfThePublisher) {
  Offline o(std::vector<std::pair<std::string, std::string>>{{"publisher", GetParam().publisher}});
  o.manager().PrivayPolicyClick();
  o.manager().ShowMoreGames();
  // Filled in the order of the two clicks, privacy page first, because the opened links are
  // compared as a sequence. A case without an address adds nothing, so its click must open no
  // page.
  std::vector<std::string> expected;
  if (*GetParam().privacy) expected.push_back(GetParam().privacy);
  if (*GetParam().developer) expected.push_back(GetParam().developer);
  EXPECT_EQ(o.run->opened, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Publishers, PublisherLinkTest,
    ::testing::Values(
        PublisherCase{"Orvanta", "https://cdn.orvanta.example/PrivacyPolicy.html",
                      "https://store.kerbside.example/store/apps/dev?id=5550000000000000001"},
        PublisherCase{"Fenlark", "https://cdn.fenlark.example/Privacy-Policy.html",
                      "https://store.kerbside.example/store/apps/dev?id=5550000000000000004"},
        PublisherCase{"Dunmoor", "https://cdn.dunmoor.example/PrivacyPolicy.html",
                      "https://play.google.com/store/search?q=pub:DunmoorStudio"},
        PublisherCase{"9", "", ""}));

struct AddressCase {
  const char* publisher;
  const char* category;
  const char* address;
};

class PromotionAddressTest : public ::testing::TestWithParam<AddressCase> {};

// Sets up its own RunOptions, as Offline has no way to pass a promotion address. The category
// becomes the file name, so Driving ends in Driving.xml and Match3 in Match3.xml.
TEST_P(PromotionAddressTest, PublisherEndpointAndCategoryFile) {
  RunOptions o;
  o.online = false;
  o.promoUrl = "";
  o.settings = {{"publisher", GetParam().publisher}, {"category", GetParam().category}};
  FrameworkRun run(o);
  ASSERT_TRUE(run.booted);
  EXPECT_EQ(run.config().MenuAdUrl, GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, PromotionAddressTest,
    ::testing::Values(AddressCase{"Orvanta", "Driving", "https://cdn.orvanta.example/PromotionXmls/Driving.xml"},
                      AddressCase{"Fenlark", "Match3", "https://cdn.fenlark.example/PromotionXmls/Match3.xml"},
                      AddressCase{"Kelpwise", "Other", "https://cdn.kelpwise.example/PromotionXmls/Other.xml"},
                      AddressCase{"7", "Driving", ""}, AddressCase{"Dunmoor", "12", ""}));

}  // namespace
