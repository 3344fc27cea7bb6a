// The reward pages on the real framework root: the stored moments and their elapsed queries,
// the daily gift, offline earnings, coins-added, gift box and welcome gift pages, the
// watch-to-unlock rotation and the upgrades it fits to the player's car.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "RewardsTestSupport.h"
#include "effects/ToastHandler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/CarExtras.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/DateController.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/OfflineEarningsPage.h"
#include "rewards/RetentionOffers.h"
#include "rewards/StoredMoment.h"
#include "rewards/WatchToUnlockPopUp.h"
#include "rewards/WelcomeGiftPage.h"

namespace {

using namespace std::chrono_literals;
using rwtest::BootedGame;
using rwtest::LocalZone;
using rwtest::Moment;
using rwtest::PinnedClock;
using Reason = AdManagerTypes::RewardDescType;

int Coins() { return kb::Prefs::GetInt("TotalCoins", 0); }
std::string Toast() { return ToastHandler::Instance ? ToastHandler::Instance->ToastTxt->text : ""; }
// Looks at the whole parent chain, so a page below an inactive parent counts as hidden. A missing
// component counts as hidden too.
bool Shown(const kb::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// ---- stored moments -------------------------------------------------------------------------

TEST(DateControllerTest, TheFirstStartWritesBothMomentsAlikeAndALaterStartNeither) {
  // Pinned before the boot, so the moments written during the start can be compared exactly.
  PinnedClock clock("2026-12-25T10:00:00Z");
  {
    // The inner scope ends the first game before the second one boots.
    BootedGame game;
    const std::string now = StoredMoment::Encode(Moment("2026-12-25T10:00:00Z"));
    EXPECT_EQ(kb::Prefs::GetString(DateController::OfflineEarningsKey), now);
    EXPECT_EQ(kb::Prefs::GetString(DateController::DailyGiftKey), now);
  }
  // A later start finds the offline moment and writes nothing, not even a missing gift moment.
  const std::string earlier = StoredMoment::Encode(Moment("2026-12-20T08:00:00Z"));
  // The function passed in prepares the preferences before the game starts. The second boot does
  // not see what the first one stored; otherwise the gift key would exist and the last check here
  // would fail.
  BootedGame game([&] { kb::Prefs::SetString(DateController::OfflineEarningsKey, earlier); });
  EXPECT_EQ(kb::Prefs::GetString(DateController::OfflineEarningsKey), earlier);
  EXPECT_FALSE(kb::Prefs::HasKey(DateController::DailyGiftKey));
}

// Walks the clock around one stored moment. 90 minutes forward gives +90; three hours back from
// there lies 90 minutes before the stored moment and gives -90, not zero. Callers therefore have
// to deal with negative spans themselves.
TEST(DateControllerTest, ElapsedTimeIsSignedAndAnUnreadableOrMissingMomentCountsAsNow) {
  PinnedClock clock("2026-12-25T10:00:00Z");
  BootedGame game;
  DateController& dates = *DateController::Instance;
  dates.SetDailyGiftLastTime();
  EXPECT_EQ(dates.GetTimeSpanDifference_DailyGift(), DateController::TimeSpan::zero());
  clock.Advance(90min);
  EXPECT_EQ(dates.GetTimeSpanDifference_DailyGift(), 90min);
  // The query also leaves the current time it used in this field.
  EXPECT_EQ(dates.currentDate_DailyGift, Moment("2026-12-25T11:30:00Z"));
  clock.Advance(-3h);  // the player set the clock back
  EXPECT_EQ(dates.GetTimeSpanDifference_DailyGift(), -90min);

  kb::Log::ClearHistory();
  // Text that cannot be decoded gives a zero span and a log line, and the stored text stays as it
  // was.
  kb::Prefs::SetString(DateController::OfflineEarningsKey, "garbage");
  EXPECT_EQ(dates.GetTimeSpanDifference_OfflineEarnings(), DateController::TimeSpan::zero());
  EXPECT_TRUE(kb::Log::HistoryContains("not a moment"));
  EXPECT_EQ(kb::Prefs::GetString(DateController::OfflineEarningsKey), "garbage") << "a query writes nothing";
  kb::Prefs::SetInt(DateController::DailyGiftKey, 7);  // a key of another type reads as absent
  EXPECT_EQ(dates.GetTimeSpanDifference_DailyGift(), DateController::TimeSpan::zero());
}

// Centuries apart would overflow a nanosecond count; the span is still right.
TEST(DateControllerTest, AMomentCenturiesAgoGivesItsLongSpan) {
  // Signed 64-bit nanoseconds reach about 292 years, less than the 327 between these two moments.
  PinnedClock clock("2026-12-25T10:00:00Z");
  BootedGame game;
  kb::Prefs::SetString(DateController::OfflineEarningsKey, StoredMoment::Encode(Moment("1700-01-01T00:00:00Z")));
  const auto span = DateController::Instance->GetTimeSpanDifference_OfflineEarnings();
  using Years = std::chrono::duration<double, std::ratio<86400 * 365>>;
  // A year here is 365 days flat, so the leap days push the result slightly over the calendar
  // difference, to about 327.2. The tolerance of half a year covers that.
  EXPECT_NEAR(Years(span).count(), 327, 0.5);
}

// ---- daily gift -----------------------------------------------------------------------------

TEST(DailyGiftPageTest, APlainClaimPaysTheDailyBonusOnceAndTheToastSaysWhatWasPaid) {
  PinnedClock clock("2026-12-25T10:00:00Z");
  BootedGame game;
  // A balance other than zero shows that the claim adds to it: 40 + 1000.
  kb::Prefs::SetInt("TotalCoins", 40);
  // Moves the clock away from the boot time, so that the moment stored on opening (15:00) differs
  // from the one written at the start (10:00).
  clock.Advance(5h);
  DailyGiftPage& page = *DailyGiftPage::Instance;
  page.Open();
  EXPECT_TRUE(Shown(&page));
  EXPECT_EQ(page.RewardValueTxt->text, "1000");
  EXPECT_EQ(kb::Prefs::GetString(DateController::DailyGiftKey), StoredMoment::Encode(Moment("2026-12-25T15:00:00Z")))
      << "the offer's moment is stored when it opens";
  game.run->RunFor(1);
  page.ClaimBtnClick();
  page.ClaimBtnClick();  // a second press while the coins fly pays nothing
  EXPECT_EQ(Coins(), 1040);
  EXPECT_EQ(Toast(), "1000 coins added successfully") << "the build's bonus for the toast is not claimed as paid";
  EXPECT_TRUE(page.CoinEffect->activeSelf());
  // After a claim the page stays up while the coin effect plays. It is still there after 1.4
  // seconds and gone after 1.6, so these two steps bracket the closing time; changing the delay
  // means changing both.
  game.run->RunFor(1.4);
  EXPECT_TRUE(Shown(&page));
  game.run->RunFor(0.2);
  EXPECT_FALSE(Shown(&page));
}

// The moment moves when the page opens, not when the gift is claimed. Thirty hours after 10:00 on
// the 25th is 16:00 on the 26th.
TEST(DailyGiftPageTest, OpeningAndClosingWithoutAClaimStillMovesTheMoment) {
  PinnedClock clock("2026-12-25T10:00:00Z");
  BootedGame game;
  clock.Advance(30h);
  DailyGiftPage::Instance->Open();
  DailyGiftPage::Instance->Close();
  EXPECT_FALSE(Shown(DailyGiftPage::Instance.get()));
  EXPECT_EQ(kb::Prefs::GetString(DateController::DailyGiftKey), StoredMoment::Encode(Moment("2026-12-26T16:00:00Z")));
  EXPECT_EQ(Coins(), 0);
}

// ---- offline earnings -----------------------------------------------------------------------

TEST(OfflineEarningsPageTest, WholeHoursUpToFiveHoursWorth) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The hours are cut to whole ones, limited to five and multiplied by the rate: 3.7 hours at 200
  // pay 3 * 200 = 600, and 48 hours pay 5 * 200 = 1000. Negative or NaN hours and a negative rate
  // give zero, while infinite hours count as five. The last row would exceed an int when
  // multiplied and stops at the largest value instead.
  struct Case {
    double hours;
    int rate, coins;
  } cases[] = {{0.9, 200, 0},   {1.0, 200, 200},  {3.7, 200, 600},       {2.99, 200, 400}, {5.0, 200, 1000},
               {48, 200, 1000}, {0.5, 200, 0},    {0, 200, 0},           {10, 0, 0},       {-3, 200, 0},
               {nan, 200, 0},   {inf, 200, 1000}, {1e30, 200, 1000},     {3, -200, 0},
               {5, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
  for (const Case& c : cases)
    EXPECT_EQ(OfflineEarningsPage::EarningsFor(c.hours, c.rate), c.coins) << c.hours << " h at " << c.rate;
}

// The amount comes from the hours handed to Open, not from the clock: three hours have passed, yet
// 2.99 pays two whole hours, 400. The clock decides only the stored moment, 13:00, from which the
// next absence is counted.
TEST(OfflineEarningsPageTest, OpeningShowsTheAmountStartsTheNextCountAndAClaimPaysIt) {
  PinnedClock clock("2026-12-25T10:00:00Z");
  BootedGame game;
  clock.Advance(3h);
  OfflineEarningsPage& page = *OfflineEarningsPage::Instance;
  page.Open(2.99);
  EXPECT_EQ(page.CoinsTxt->text, "400");
  EXPECT_EQ(kb::Prefs::GetString(DateController::OfflineEarningsKey), StoredMoment::Encode(Moment("2026-12-25T13:00:00Z")));
  page.ClaimBtnClick();
  EXPECT_EQ(Coins(), 400);
  // Long enough for the delayed closing after a claim.
  game.run->RunFor(1.6);
  EXPECT_FALSE(Shown(&page));

  page.Open(0.5);  // nothing earned: the claim still closes the page with its toast
  page.ClaimBtnClick();
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(Toast(), "0 coins added successfully");
}

// ---- coins added ----------------------------------------------------------------------------

TEST(CoinsAddedPopUpTest, TheReasonFollowsTheRewardAndAPlainClaimPaysExactlyTheAmount) {
  BootedGame game;
  CoinsAddedPopUp& popup = *CoinsAddedPopUp::instance;
  const std::map<Reason, std::string> reasons = {{Reason::WatchVideo, "Thank you for Watching!"},
                                                 {Reason::Sharing, "Thank you for Sharing!"},
                                                 {Reason::Rating, "Thank you for Rating!"},
                                                 {Reason::Gift, "Claim your gift."},
                                                 {Reason::Notification, ""},
                                                 {Reason::Other, ""}};
  // The marker text tells a reason that clears the description from one that leaves it alone:
  // Notification and Other must replace "before" with nothing.
  for (const auto& [reason, text] : reasons) {
    popup.Desc->text = "before";
    popup.Open(100, reason);
    EXPECT_EQ(popup.Desc->text, text);
  }
  // These two leave the description untouched. The value 9 stands for a reason that the table
  // above does not list.
  for (Reason kept : {Reason::WelcomeGift, static_cast<Reason>(9)}) {
    popup.Desc->text = "before";
    popup.Open(100, kept);
    EXPECT_EQ(popup.Desc->text, "before") << static_cast<int>(kept);
  }
  // An uneven balance makes a wrong sum easy to spot: 3333 + 100 = 3433, and the second press must
  // add nothing.
  kb::Prefs::SetInt("TotalCoins", 3333);
  popup.Open(100, Reason::Sharing);
  EXPECT_EQ(popup.RewardDesc->text, "100");
  popup.ClaimBtnClick();
  popup.ClaimBtnClick();
  EXPECT_EQ(Coins(), 3433);
  EXPECT_FALSE(Shown(&popup)) << "a plain claim closes at once";
}

// ---- the coin credit ------------------------------------------------------------------------

TEST(CallbacksControllerTest, ACreditAddsToTheBalanceStaysInTheStoredIntegerAndNeverTakes) {
  BootedGame game;
  kb::Prefs::SetInt("TotalCoins", 1200);
  CallbacksController::AddCoins(500, Reason::Sharing, AdManagerTypes::RewardType::Coins);
  EXPECT_EQ(Coins(), 1700);
  // Ten below the limit plus 500 would overflow, so the balance stops at the largest int.
  kb::Prefs::SetInt("TotalCoins", std::numeric_limits<int>::max() - 10);
  CallbacksController::AddCoins(500);
  EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
  kb::Log::ClearHistory();
  // A negative credit is refused and logged, and the balance keeps its 10; coins cannot be taken
  // away through this call.
  kb::Prefs::SetInt("TotalCoins", 10);
  CallbacksController::AddCoins(-50);
  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(kb::Log::HistoryContains("refused"));
  // Half the limit plus five, doubled, is 2147483656, just above the largest int, so doubling has
  // to stop at the limit as well.
  EXPECT_EQ(CallbacksController::Doubled(std::numeric_limits<int>::max() / 2 + 5), std::numeric_limits<int>::max());
}

// ---- gift box -------------------------------------------------------------------------------

TEST(GiftBoxPopUpTest, AWatchedVideoOpensTheCoinsPopupWithOneOfTheListedAmountsEachAlike) {
  // Declared before the game, which receives its address, so it is destroyed after the game. The
  // test itself reports the end of each video.
  fwtest::RecordingController ads;
  BootedGame game({}, &ads);
  game.manager().M_Ad_Configs.GiftBoxCoinsList = {50, 100, 150};
  std::map<int, int> picked;
  // 300 draws over three amounts give about 100 each. The standard deviation is about 8, so the
  // tolerance of 30 rarely fails by chance but does catch an amount that is clearly favoured.
  for (int i = 0; i < 300; ++i) {
    GiftBoxPopUp::instance->Open();
    // Pressing Continue does not give anything yet; the gift is drawn when the video is reported
    // as watched.
    GiftBoxPopUp::instance->ContinueBtnClick();
    game.manager().VideoWatchedSuccessfully(true);
    ASSERT_FALSE(Shown(GiftBoxPopUp::instance.get()));
    ASSERT_TRUE(Shown(CoinsAddedPopUp::instance.get()));
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Claim your gift.");
    ++picked[CoinsAddedPopUp::instance->gotCoins];
    // Closed without a claim, which is why the balance is still zero after 300 gifts.
    CoinsAddedPopUp::instance->Close();
  }
  ASSERT_EQ(picked.size(), 3u);
  for (int amount : {50, 100, 150}) EXPECT_NEAR(picked[amount], 100, 30) << amount;
  EXPECT_EQ(Coins(), 0) << "the gift pays only from the coins popup";
}

TEST(GiftBoxPopUpTest, AnEmptyListClosesTheBoxWithoutAGiftAndDecliningClosesIt) {
  fwtest::RecordingController ads;
  BootedGame game({}, &ads);
  // With no amount to draw, the watched video closes the box and the coins popup must not appear.
  game.manager().M_Ad_Configs.GiftBoxCoinsList.clear();
  GiftBoxPopUp::instance->Open();
  GiftBoxPopUp::instance->ContinueBtnClick();
  EXPECT_TRUE(Shown(GiftBoxPopUp::instance.get())) << "no video yet: the box waits";
  game.manager().VideoWatchedSuccessfully(true);
  EXPECT_FALSE(Shown(GiftBoxPopUp::instance.get()));
  EXPECT_FALSE(Shown(CoinsAddedPopUp::instance.get()));
  GiftBoxPopUp::instance->Open();
  GiftBoxPopUp::instance->NoThanksBtnClick();
  EXPECT_FALSE(Shown(GiftBoxPopUp::instance.get()));
  EXPECT_EQ(Coins(), 0);
}

// ---- welcome gift ---------------------------------------------------------------------------

TEST(WelcomeGiftPageTest, TheWelcomeRewardIsPaidOnceAndTheBootGoesOn) {
  BootedGame game;
  WelcomeGiftPage& page = *WelcomeGiftPage::instance;
  page.Open();
  EXPECT_EQ(page.RewardTxt->text, "500");
  ASSERT_TRUE(page.ClaimBtn->interactable);
  // The claim pays, disables the button and closes the page in one go. The disabled button alone
  // would not stop the direct call further down, so that call checks that the method itself
  // refuses a second payment.
  page.claimBtnClick();
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(page.ClaimBtn->interactable);
  EXPECT_FALSE(Shown(&page));
  page.Open();  // opened again (a second start): nothing left to claim
  page.claimBtnClick();
  EXPECT_EQ(Coins(), 500);
  // Closing the page lets the interrupted boot continue, and the menu is reached within this time.
  game.run->RunFor(3.5);
  EXPECT_EQ(game.run->Scene(), "MenuScene");
}

// ---- watch to unlock ------------------------------------------------------------------------

class WatchToUnlockTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the controller exists before the game
  // gets its address, and the popup can be used in the body because the game has booted by then.
  WatchToUnlockTest() : game({}, &ads) { popup().UnlockUpgradeIndexs = {3, 5, 7}; }
  WatchToUnlockPopUp& popup() { return *WatchToUnlockPopUp::instance; }
  // Translates the popup's position in the list into an upgrade number: position 1 means upgrade
  // 5. An offer must have been chosen, since a position of -1 would index outside the list.
  int Offered() { return popup().UnlockUpgradeIndexs[static_cast<size_t>(popup().SelectedUpgradeIndex)]; }
  fwtest::RecordingController ads;
  BootedGame game;
};

// An unlocked upgrade is recorded under "Sportbike_" plus its number, not its position. The test
// follows one offer from opening to congratulation and checks that the key changes only after the
// video, then that the next popup moves on from 3 to 5.
TEST_F(WatchToUnlockTest, OffersRotateSkippingWhatIsUnlockedAndAVideoUnlocksTheOffer) {
  popup().Open();
  EXPECT_EQ(Offered(), 3);
  EXPECT_TRUE(popup().WatchTounlockPop->activeSelf());
  EXPECT_TRUE(AdManager::instance->Upgrades_N_Camera->activeSelf()) << "the model's camera shows";
  popup().WatchToUnlockBtnClick();
  EXPECT_EQ(kb::Prefs::GetInt("Sportbike_3", 0), 0) << "nothing before the video";
  game.manager().VideoWatchedSuccessfully(true);
  EXPECT_EQ(kb::Prefs::GetInt("Sportbike_3", 0), 1);
  EXPECT_TRUE(popup().CongratulationsPop->activeSelf());
  EXPECT_FALSE(popup().WatchTounlockPop->activeSelf());
  // The unlock also counts the watched video.
  EXPECT_EQ(kb::Prefs::GetInt("UpgradeSingleItemWatch", 0), 1);
  popup().ContinueBtnClick();
  EXPECT_FALSE(Shown(&popup()));
  EXPECT_FALSE(AdManager::instance->Upgrades_N_Camera->activeSelf());

  // This popup keeps congratulating until it is made again; a fresh one offers the next item.
  popup().IsShowUnlockedPop = false;
  popup().Open();
  EXPECT_EQ(Offered(), 5);
}

// Upgrades 3 and 5 are unlocked, so 7 at position 2 is the sole one left, and the search has to
// end there wherever it begins.
TEST_F(WatchToUnlockTest, TheSearchWrapsPastTheEndAndSkipsUnlockedItems) {
  kb::Prefs::SetInt("Sportbike_3", 1);
  kb::Prefs::SetInt("Sportbike_5", 1);
  kb::Prefs::SetInt("CurrentUpgradeIndex", 2);
  popup().Open();
  EXPECT_EQ(Offered(), 7);
  EXPECT_EQ(kb::Prefs::GetInt("CurrentUpgradeIndex", -1), 2);
  kb::Prefs::SetInt("CurrentUpgradeIndex", std::numeric_limits<int>::max());  // damaged
  // A stored position far beyond the list must neither overflow nor index outside it. The result
  // is again a position, 2, not the number 7.
  EXPECT_EQ(popup().GetLockedUpgradeIndex(), 2);
}

// The popup is closed while its video is still running, so the late success report must not unlock
// the offer.
TEST_F(WatchToUnlockTest, WithEverythingUnlockedNothingOpensAndAnUnwatchedVideoChangesNothing) {
  popup().Open();
  popup().WatchToUnlockBtnClick();
  popup().Close();
  game.manager().VideoWatchedSuccessfully(true);  // a video that ends after the popup closed
  EXPECT_EQ(kb::Prefs::GetInt("Sportbike_3", 0), 0);
  // With nothing left to offer the search returns -1, and Open leaves the popup hidden.
  for (int number : {3, 5, 7}) kb::Prefs::SetInt("Sportbike_" + std::to_string(number), 1);
  popup().Open();
  EXPECT_FALSE(Shown(&popup()));
  EXPECT_EQ(popup().GetLockedUpgradeIndex(), -1);
}

// The popup's catalogue and the car's fittings name the same upgrades, and an unlocked one
// shows on the car when it spawns, whichever car of the garage it is.
TEST(CarExtrasTest, AnUnlockedUpgradeShowsOnEveryPlayersCarAndTheCataloguesAgree) {
  BootedGame game;
  // Set before any car is made, because the car fits its unlocked upgrades when it spawns.
  kb::Prefs::SetInt("Sportbike_2", 1);
  const WatchToUnlockPopUp& popup = *WatchToUnlockPopUp::instance;
  for (const char* templateName : {"PlayerCar", "PlayerHatchback", "PlayerTruck", "PlayerVan", "PlayerSports"}) {
    kb::GameObject* car = kb::Instantiate(templateName);
    ASSERT_NE(car, nullptr) << templateName;
    CarExtras* extras = car->GetComponent<CarExtras>();
    ASSERT_NE(extras, nullptr) << templateName;
    // One unlocked number must give exactly one fitted part, on each of the five cars.
    ASSERT_EQ(extras->Fitted.size(), 1u) << templateName;
    EXPECT_EQ(extras->Fitted[0]->name(), "Spoiler");
    EXPECT_TRUE(extras->Fitted[0]->activeInHierarchy());
    ASSERT_EQ(extras->UpgradeLooks.size(), 4u);
    EXPECT_FALSE(extras->UpgradeLooks[0]->activeSelf()) << "the roof box is still locked";
    // The order matters as well as the content: both sides pair numbers and looks by position, so
    // a car with the same numbers in another order would show the wrong part.
    EXPECT_EQ(popup.UnlockUpgradeIndexs, extras->UpgradeNumbers) << templateName;
    for (size_t i = 0; i < extras->UpgradeLooks.size(); ++i)
      EXPECT_EQ(extras->UpgradeLooks[i]->name(), popup.AllUpgrades[i]->name()) << templateName << " " << i;
  }
  // Numbers, objects and names are parallel lists, and adding an upgrade means extending all
  // three.
  EXPECT_EQ(popup.AllUpgrades.size(), popup.UnlockUpgradeIndexs.size());
  EXPECT_EQ(popup.UpgradeNames.size(), popup.UnlockUpgradeIndexs.size());
}

// ---- when the offers come -------------------------------------------------------------------

TEST(RetentionOffersTest, TheDailyGiftIsDueOnALaterLocalDayOnly) {
  // In this zone notation the sign is reversed, so JST-9 is nine hours ahead of UTC. The zone is
  // set before the clock because the moment below has no Z and is read as local time.
  LocalZone tokyo("JST-9");
  PinnedClock clock("2026-12-25T23:50:00");
  BootedGame game;
  // Stores 23:50 as the last gift. What counts is the calendar day: twenty minutes later is a new
  // day and due, whereas 23 hours after 00:10 is still the same day and not due.
  DateController::Instance->SetDailyGiftLastTime();
  EXPECT_FALSE(RetentionOffers::DailyGiftDue());
  clock.Advance(20min);  // 00:10 the next day in Tokyo
  EXPECT_TRUE(RetentionOffers::DailyGiftDue());
  DateController::Instance->SetDailyGiftLastTime();
  clock.Advance(23h);  // 23:10 the same day
  EXPECT_FALSE(RetentionOffers::DailyGiftDue());
  clock.Advance(-48h);  // set back past the last gift: nothing until the clock passes it again
  EXPECT_FALSE(RetentionOffers::DailyGiftDue());

  // Unlike the elapsed-time query, this check repairs an unreadable moment: it reports no gift and
  // replaces the stored text with one that can be decoded.
  kb::Prefs::SetString(DateController::DailyGiftKey, "-1");
  EXPECT_FALSE(RetentionOffers::DailyGiftDue());
  EXPECT_TRUE(StoredMoment::Decode(kb::Prefs::GetString(DateController::DailyGiftKey)))
      << "an unreadable moment starts the count again from now";
}

TEST(RetentionOffersTest, OnlyWholeHoursAwayFromTheMinimumOnArePaid) {
  PinnedClock clock("2026-12-25T10:00:00Z");
  BootedGame game;
  const RetentionOffers& offers = *RetentionOffers::Instance;
  // The count runs from the moment stored at the first start, 10:00. Fifty minutes are below the
  // minimum and give zero.
  clock.Advance(50min);
  EXPECT_EQ(offers.HoursAwayToPay(), 0);
  clock.Advance(3h);
  // 3 hours 50 minutes come back with their fraction; the cut to whole hours happens later, when
  // the earnings are worked out.
  EXPECT_NEAR(offers.HoursAwayToPay(), 3.8333, 1e-3);
  // Now 08:50, before the stored moment, so the span is negative and must come out as zero.
  clock.Advance(-5h);
  EXPECT_EQ(offers.HoursAwayToPay(), 0) << "a clock set back pays nothing";
}

}  // namespace
