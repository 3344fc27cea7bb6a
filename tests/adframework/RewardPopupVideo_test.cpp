// The rewarded-video flow seen from the popups that pay through it: the daily gift, offline
// earnings, coins-added, gift box and watch-to-unlock offers each pay once for a watched video,
// whichever of the reward and close events comes first, and never for a video that failed,
// was closed early or finished after the offer was taken or left.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../rewards/RewardsTestSupport.h"
#include "adframework/AdBreakPopHandler.h"
#include "effects/ToastHandler.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/OfflineEarningsPage.h"
#include "rewards/WatchToUnlockPopUp.h"

namespace {

using kb::AdAnswer;
using rwtest::BootedGame;

bool Shown(const kb::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
int Coins() { return kb::Prefs::GetInt("TotalCoins", 0); }

// An offer that pays more for a video: how to open it, ask for the video, take the plain
// amount (or leave, where there is none), and what it has paid so far.
struct Offer {
  const char* name;
  std::function<void()> open;
  std::function<void()> watch;
  std::function<void()> takePlain;
  std::function<int()> paid;
  std::function<bool()> onScreen;
  int plain;    // what the plain way out pays
  int watched;  // what a watched video pays
};

Offer Daily() {
  return {"DailyGift",
          [] { DailyGiftPage::Instance->Open(); },
          [] { DailyGiftPage::Instance->ClaimVideoBtnClick(); },
          [] { DailyGiftPage::Instance->ClaimBtnClick(); },
          Coins,
          [] { return Shown(DailyGiftPage::Instance.get()); },
          1000,
          2000};
}
Offer Offline() {
  return {"OfflineEarnings",
          [] { OfflineEarningsPage::Instance->Open(3.5); },
          [] { OfflineEarningsPage::Instance->Claim_DoubleClick(); },
          [] { OfflineEarningsPage::Instance->ClaimBtnClick(); },
          Coins,
          [] { return Shown(OfflineEarningsPage::Instance.get()); },
          600,
          1200};
}
Offer CoinsAdded() {
  return {"CoinsAdded",
          [] { CoinsAddedPopUp::instance->Open(100, AdManagerTypes::RewardDescType::WatchVideo); },
          [] { CoinsAddedPopUp::instance->Claim2XBtnClick(); },
          [] { CoinsAddedPopUp::instance->ClaimBtnClick(); },
          Coins,
          [] { return Shown(CoinsAddedPopUp::instance.get()); },
          100,
          200};
}
// The gift's payment is the coins popup it opens (with the one listed amount).
Offer GiftBox() {
  return {"GiftBox",
          [] {
            AdManager::instance->M_Ad_Configs.GiftBoxCoinsList = {250};
            GiftBoxPopUp::instance->Open();
          },
          [] { GiftBoxPopUp::instance->ContinueBtnClick(); },
          [] { GiftBoxPopUp::instance->NoThanksBtnClick(); },
          [] { return Shown(CoinsAddedPopUp::instance.get()) ? CoinsAddedPopUp::instance->gotCoins : 0; },
          [] { return Shown(GiftBoxPopUp::instance.get()); },
          0,
          250};
}
Offer WatchToUnlock() {
  return {"WatchToUnlock",
          [] { WatchToUnlockPopUp::instance->Open(); },
          [] { WatchToUnlockPopUp::instance->WatchToUnlockBtnClick(); },
          [] { WatchToUnlockPopUp::instance->Close(); },
          [] { return kb::Prefs::GetInt("Sportbike_1", 0); },
          [] { return Shown(WatchToUnlockPopUp::instance.get()) && WatchToUnlockPopUp::instance->WatchTounlockPop->activeSelf(); },
          0,
          1};
}

class RewardPopupVideoTest : public ::testing::TestWithParam<Offer (*)()> {
 protected:
  void SetUp() override {
    offer = GetParam()();
    game.reset();  // one game at a time: the engine and the stored settings are the process's
    game = std::make_unique<BootedGame>();
  }
  void Answer(AdAnswer answer) { game->Answer(answer); }
  Offer offer;
  std::unique_ptr<BootedGame> game;
};

TEST_P(RewardPopupVideoTest, RewardThenCloseOrCloseThenRewardPaysOnce) {
  for (bool rewardFirst : {true, false}) {
    SetUp();
    game->PreloadVideo();
    offer.open();
    offer.watch();
    Answer(rewardFirst ? AdAnswer::Reward : AdAnswer::Close);
    EXPECT_EQ(offer.paid(), 0) << "not before both events";
    Answer(rewardFirst ? AdAnswer::Close : AdAnswer::Reward);
    EXPECT_EQ(offer.paid(), offer.watched) << (rewardFirst ? "reward, close" : "close, reward");
    // The paid offer is over: its other button pays nothing more.
    if (offer.plain > 0) offer.takePlain();
    game->run->RunFor(2);
    EXPECT_EQ(offer.paid(), offer.watched);
  }
}

TEST_P(RewardPopupVideoTest, AVideoClosedEarlyOrFailingToShowPaysNothingAndTheOfferStays) {
  for (AdAnswer answer : {AdAnswer::Close, AdAnswer::ShowFail}) {
    SetUp();
    game->PreloadVideo();
    offer.open();
    offer.watch();
    Answer(answer);
    game->run->RunFor(2);
    EXPECT_EQ(offer.paid(), 0);
    EXPECT_TRUE(offer.onScreen()) << "the player can still take or leave it";
    offer.takePlain();
    EXPECT_EQ(offer.paid(), offer.plain);
  }
}

TEST_P(RewardPopupVideoTest, WithoutALoadedVideoTheToastShowsAndNothingIsPaid) {
  offer.open();
  offer.watch();
  EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Reward ad not available now");
  game->run->RunFor(1);
  EXPECT_EQ(offer.paid(), 0);
  EXPECT_TRUE(offer.onScreen());
}

TEST_P(RewardPopupVideoTest, TwoPressesBeforeTheVideoEndsStillPayOnce) {
  game->PreloadVideo();
  offer.open();
  offer.watch();
  offer.watch();
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  EXPECT_EQ(offer.paid(), offer.watched);
}

// Ad-break mode: the player gives up the wait, takes the plain amount (or leaves), and the
// video that loads afterwards is watched to the end: it belongs to no open offer.
TEST_P(RewardPopupVideoTest, AVideoFinishedAfterTheOfferWasTakenPaysNothing) {
  AdManager::instance->M_Ad_Configs.IsRwdAdBreakEnabled = 1;
  offer.open();
  offer.watch();
  ASSERT_TRUE(AdBreakPopHandler::Instance->IsOpened);
  AdBreakPopHandler::Instance->Close();
  offer.takePlain();
  EXPECT_EQ(offer.paid(), offer.plain);
  Answer(AdAnswer::LoadOk);
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  game->run->RunFor(2);
  EXPECT_EQ(offer.paid(), offer.plain);
}

TEST_P(RewardPopupVideoTest, AVideoForAnEarlierOpeningDoesNotPayTheNextOne) {
  AdManager::instance->M_Ad_Configs.IsRwdAdBreakEnabled = 1;
  offer.open();
  offer.watch();
  AdBreakPopHandler::Instance->Close();
  offer.open();  // the same popup opened again for a new offer, before that video loads
  Answer(AdAnswer::LoadOk);
  Answer(AdAnswer::Reward);
  Answer(AdAnswer::Close);
  EXPECT_EQ(offer.paid(), 0);
}

INSTANTIATE_TEST_SUITE_P(Popups, RewardPopupVideoTest, ::testing::Values(&Daily, &Offline, &CoinsAdded, &GiftBox, &WatchToUnlock),
                         [](const auto& info) { return std::string(info.param().name); });

}  // namespace
