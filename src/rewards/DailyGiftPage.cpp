/*
 * Runs the daily bonus from offer to payout. Open sets the amount, begins the offer and stores the
 * time; either claim button leads to TakeCoins, which ends the offer, starts the coin effect,
 * schedules Close and credits the coins. Closing the page before a claim pays nothing, yet the
 * stored time has already moved on.
 */
#include "rewards/DailyGiftPage.h"

#include <string>

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/DateController.h"
#include "rewards/PopupMotion.h"

namespace {
constexpr float kCloseAfterClaim = 1.5f;  // the coin burst plays before the page goes
constexpr float kDoubleButtonDelay = 0.6f;
constexpr float kClaimButtonDelay = 0.8f;
constexpr float kCloseButtonDelay = 2.5f;
constexpr int kDefaultDailyBonus = 1000;
}  // namespace

void DailyGiftPage::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

void DailyGiftPage::Open() {
  gameObject()->SetActive(true);
  // TakeCoins switches the effect on and Close does not switch it off, so it is reset here for the
  // next opening.
  if (CoinEffect) CoinEffect->SetActive(false);
  PopupMotion::SlideIn(PopUp, kb::Vector3::Zero(), {-1000, 0, 0});
  // Read again at each opening, which also undoes the doubling that a claim by video left in
  // CoinsCount.
  CoinsCount = AdManager::instance ? AdManager::instance->DailyBonus : kDefaultDailyBonus;
  if (RewardValueTxt) RewardValueTxt->text = std::to_string(CoinsCount);
  PopupMotion::GrowIn(ClaimDouble, kDoubleButtonDelay);
  PopupMotion::GrowIn(Claim, kClaimButtonDelay);
  PopupMotion::GrowIn(CloseBtn, kCloseButtonDelay);
  offer_.Begin();
  if (DateController::Instance) DateController::Instance->SetDailyGiftLastTime();
}

void DailyGiftPage::ClaimBtnClick() {
  if (!offer_.open()) return;  // already taken: the page is on its way out
  TakeCoins();
}

void DailyGiftPage::ClaimVideoBtnClick() {
  if (!offer_.open()) return;
  offer_.AskForVideo([this](bool rewarded) {
    // Without a rewarded video the plain amount is still paid: 1000 becomes 2000 with the video
    // and stays 1000 without it.
    if (rewarded) CoinsCount = CallbacksController::Doubled(CoinsCount);
    TakeCoins();
  });
}

void DailyGiftPage::TakeCoins() {
  // Comes first because the page remains visible until the delayed Close, and its buttons must not
  // pay again meanwhile.
  offer_.End();
  if (AdManager::instance) AdManager::instance->EnableParticlesCamera();
  if (CoinEffect) CoinEffect->SetActive(true);
  Invoke(&DailyGiftPage::Close, kCloseAfterClaim);
  CallbacksController::AddCoinsWithToast(CoinsCount);
}

void DailyGiftPage::Close() {
  offer_.End();
  // When the page is closed by hand during the wait, the scheduled close must not remain to hit a
  // later opening.
  CancelInvoke(&DailyGiftPage::Close);
  if (AdManager::instance) AdManager::instance->DisableParticlesCamera();
  gameObject()->SetActive(false);
}

KB_REGISTER_COMPONENT(DailyGiftPage) {
  r.Field("PopUp", &DailyGiftPage::PopUp)
      .Field("ClaimDouble", &DailyGiftPage::ClaimDouble)
      .Field("Claim", &DailyGiftPage::Claim)
      .Field("CloseBtn", &DailyGiftPage::CloseBtn)
      .Field("CoinsCount", &DailyGiftPage::CoinsCount)
      .Field("RewardValueTxt", &DailyGiftPage::RewardValueTxt)
      .Field("CoinEffect", &DailyGiftPage::CoinEffect)
      .Operation("Open", &DailyGiftPage::Open)
      .Operation("ClaimBtnClick", &DailyGiftPage::ClaimBtnClick)
      .Operation("ClaimVideoBtnClick", &DailyGiftPage::ClaimVideoBtnClick)
      .Operation("Close", &DailyGiftPage::Close);
}
