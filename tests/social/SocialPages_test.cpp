// The rating, share and social pages on the real boot scene and menu: star choices, the rate
// buttons greying out, the social button's rotation and its one-time rewards, the share text.

#include <gtest/gtest.h>

#include "../adframework/FrameworkTestSupport.h"
#include "effects/ToastHandler.h"
#include "platform/net/Clipboard.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/NativeShareHandler.h"
#include "social/RatePage.h"
#include "social/SharePage.h"
#include "social/SocialBtnsController.h"

namespace {

using fwtest::FrameworkRun;
using fwtest::RunOptions;

// The rating and share tests expect this exact page in `run->opened`; the share text must end with
// it too.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.example.kerbside";

// Boots offline and runs to the four-second mark, by which the boot scene must have given way to
// the menu. The caller owns the run and has to keep it while it uses the page singletons.
std::unique_ptr<FrameworkRun> OnTheMenu() {
  RunOptions o;
  o.online = false;
  auto run = std::make_unique<FrameworkRun>(o);
  EXPECT_TRUE(run->booted);
  run->RunUntil(4.0);
  EXPECT_EQ(run->Scene(), "MenuScene");
  return run;
}

// A missing object counts as hidden, so callers need no null check of their own.
bool Shown(kb::GameObject* g) { return g && g->activeSelf(); }

// `clicks` are made in order on one opened page; `lit` and `rateShown` describe the page after the
// last of them. `lit` counts stars from the first one.
struct StarCase {
  const char* name;
  std::vector<int> clicks;
  int lit;
  bool rateShown;
};

class StarChoiceTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarChoiceTest, LightsTheStarsAndOffersTheStoreFromFour) {
  const StarCase& c = GetParam();
  auto run = OnTheMenu();
  RatePage& page = *RatePage::instance;
  page.Open();
  for (int stars : c.clicks) page.StarClick(stars);
  // Star i is lit when i is below `lit`: for the case "Four", indexes 0 to 3 are lit and index 4
  // stays dark.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(page.FillStars[static_cast<size_t>(i)]), i < c.lit) << "star " << i + 1;
  EXPECT_EQ(Shown(page.RateBtn), c.rateShown);
  EXPECT_EQ(Shown(page.ThankYouBtn), !c.rateShown);
}

// In the last case the click on five lights all the stars and the click on two puts none out, but
// the offered button follows the latest click: two is below four, so the thank-you replaces the
// store.
INSTANTIATE_TEST_SUITE_P(Stars, StarChoiceTest,
                         ::testing::Values(StarCase{"Three", {3}, 3, false}, StarCase{"Four", {4}, 4, true},
                                           StarCase{"Five", {5}, 5, true},
                                           StarCase{"FiveThenTwoKeepsFiveLit", {5, 2}, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RatePageTest, OpeningAgainStartsWithNoStarsAndEitherEndCountsAsRated) {
  auto run = OnTheMenu();
  RatePage& page = *RatePage::instance;
  kb::Button* rateUs = kb::GameObject::Find("Canvas/MenuPage/Social/RateUsBtn")->GetComponent<kb::Button>();
  ASSERT_TRUE(rateUs->interactable);
  page.Open();
  page.StarClick(2);
  page.ThankYouClick();
  EXPECT_EQ(kb::Prefs::GetString("IsRated"), "true");
  EXPECT_TRUE(run->opened.empty()) << "a thank-you opens no store";
  EXPECT_FALSE(rateUs->interactable) << "greyed at once";
  EXPECT_FALSE(page.gameObject()->activeSelf());
  // Opened directly, since the menu's button is greyed by now. The second round takes the
  // five-star ending, which does open the store.
  page.Open();
  for (auto* star : page.FillStars) EXPECT_FALSE(Shown(star));
  page.StarClick(5);
  page.RateClick();
  ASSERT_EQ(run->opened.size(), 1u);
  EXPECT_EQ(run->opened[0], kStorePage);
}

TEST(RatePageTest, AButtonGoneInactiveIsNoLongerTold) {
  auto run = OnTheMenu();
  // Other listeners may be registered as well, so the test compares counts and does not expect a
  // fixed number.
  const size_t listening = RatePage::RateSuccessCallBack.size();
  kb::GameObject* rateUs = kb::GameObject::Find("Canvas/MenuPage/Social/RateUsBtn");
  rateUs->SetActive(false);
  EXPECT_EQ(RatePage::RateSuccessCallBack.size(), listening - 1);
  RatePage::instance->ThankYouClick();
  // The button left the callback list when it was deactivated, so the rating made meanwhile has
  // not greyed it.
  EXPECT_TRUE(rateUs->GetComponent<kb::Button>()->interactable);
  // Until its first frame again: a new start reads the stored rating.
  rateUs->SetActive(true);
  EXPECT_EQ(RatePage::RateSuccessCallBack.size(), listening);
}

// `stored` is the position saved before opening and `used` names the settings marked "true".
// Positions run from 0 for Facebook through Youtube and Twitter to 3 for Instagram; `storedAfter`
// is the shown position plus one, or the old value when nothing is shown.
struct RotationCase {
  const char* name;
  int stored;
  std::vector<const char*> used;
  const char* shown;  // nullptr: none
  int storedAfter;
};

class SocialRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(SocialRotationTest, ShowsTheFirstUnusedNetworkAtOrAfterTheStoredOne) {
  const RotationCase& c = GetParam();
  auto run = OnTheMenu();
  SocialBtnsController& panel = *SocialBtnsController::instance;
  // The settings are written before Open because Open makes the choice from them.
  kb::Prefs::SetInt("ScocialBtnType", c.stored);
  for (const char* key : c.used) kb::Prefs::SetString(key, "true");
  panel.Open();
  kb::GameObject* buttons[] = {panel.FacebookBtn, panel.YoutubeBtn, panel.TwitterBtn, panel.InstagramBtn};
  // `c.shown` is tested first, as a null pointer must not be compared with a string.
  for (kb::GameObject* b : buttons) EXPECT_EQ(Shown(b), c.shown && b->name() == c.shown) << b->name();
  EXPECT_EQ(panel.IsFoundPossibility, c.shown != nullptr);
  EXPECT_EQ(kb::Prefs::GetInt("ScocialBtnType", -1), c.storedAfter);
}

// First case traced: the search starts at 2, Twitter is used, so Instagram at 3 is shown and 4 is
// stored. In the next case 4 lies past the end and wraps to 0, which shows Facebook and stores 1.
INSTANTIATE_TEST_SUITE_P(
    Rotation, SocialRotationTest,
    ::testing::Values(RotationCase{"InstagramAfterUsedTwitterStoresFour", 2, {"TwitterUsed"}, "InstagramBtn", 4},
                      RotationCase{"FourWrapsToFacebook", 4, {"TwitterUsed"}, "FacebookBtn", 1},
                      RotationCase{"UsedOnesAreSkipped", 0, {"FacebookUsed", "YoutubeUsed"}, "TwitterBtn", 3},
                      RotationCase{"ADamagedPositionStartsOver", -7, {}, "FacebookBtn", 1},
                      RotationCase{"AllUsedShowsNothingAndKeepsThePosition",
                                   2,
                                   {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"},
                                   nullptr,
                                   2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SocialRewardTest, PaidTwoSecondsAfterThePressOnceAndNothingForZero) {
  auto run = OnTheMenu();
  kb::Prefs::SetInt("TotalCoins", 10);
  run->manager().FBLike(50);
  EXPECT_EQ(kb::Prefs::GetString("FacebookUsed"), "true");
  // The reward is recorded as owed at the press and the coins follow later.
  EXPECT_EQ(kb::Prefs::GetInt("SocialRewardsOwed", 0), 50);
  // 1.9 seconds is just short of the delay; another 0.15 makes 2.05, just past it, and 10 + 50
  // gives 60.
  run->RunFor(1.9);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 10);
  run->RunFor(0.15);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 60);
  EXPECT_EQ(kb::Prefs::GetInt("SocialRewardsOwed", 0), 0);
  // A zero reward still marks the network as used and opens its page, which is why two pages are
  // counted at the end, but it owes nothing.
  run->manager().YoutubeSubscribe(0);
  EXPECT_EQ(kb::Prefs::GetString("YoutubeUsed"), "true");
  EXPECT_EQ(kb::Prefs::GetInt("SocialRewardsOwed", 0), 0);
  run->RunFor(3);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 60);
  ASSERT_EQ(run->opened.size(), 2u);
}

TEST(SocialRewardTest, APressOnTheButtonPaysItsNetworkAndOffersTheNext) {
  auto run = OnTheMenu();
  SocialBtnsController& panel = *SocialBtnsController::instance;
  ASSERT_TRUE(Shown(panel.FacebookBtn));
  EXPECT_EQ(panel.FBCoinsTxt->text, std::to_string(panel.FBRewardCoins));
  panel.FacebookBtnClick();
  // The next network is offered straight away, without waiting for the payment.
  EXPECT_TRUE(Shown(panel.YoutubeBtn));
  run->RunFor(2.1);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), panel.FBRewardCoins);
}

TEST(ShareTest, TheTextIsTheInvitationALineBreakAndTheStorePage) {
  auto run = OnTheMenu();
  std::vector<std::string> copied;
  // The writer is global and this one refers to the local `copied`, so it has to be taken out
  // again before the test ends.
  kb::SetClipboardWriter([&copied](const std::string& text) {
    copied.push_back(text);
    return true;
  });
  SharePage::instance->Open();
  SharePage::instance->ShareClick();
  kb::SetClipboardWriter(nullptr);
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied[0], std::string("All New Exciting Game\n") + kStorePage);
  EXPECT_EQ(NativeShareHandler::Instance->appUrl, kStorePage);
  ASSERT_EQ(run->opened.size(), 1u);
  EXPECT_EQ(run->opened[0], kStorePage);
  EXPECT_FALSE(SharePage::instance->gameObject()->activeSelf());
  // Sharing from the page pays no coins.
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 0);
}

TEST(ShareTest, ACopyThatFailsSaysSoInTheToast) {
  auto run = OnTheMenu();
  kb::SetClipboardWriter([](const std::string&) { return false; });
  run->manager().FacebookShare(0);
  kb::SetClipboardWriter(nullptr);
  // The toast's text is read one frame after the share.
  run->Frames(1);
  EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "The game's page is open in your browser");
}

}  // namespace
