/*
 * Pays a single claim for the hours away. Open works out the amount, shows it and begins an offer;
 * both buttons lead to TakeCoins, which ends the offer, pays, and has the page close after a short
 * pause. The open state of the offer keeps a second press or a late video from paying again.
 */
#include "rewards/OfflineEarningsPage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/DateController.h"
#include "rewards/PopupMotion.h"

namespace {
constexpr float kCloseAfterClaim = 1.5f;
constexpr float kDoubleButtonDelay = 0.4f;
constexpr float kClaimButtonDelay = 0.6f;
constexpr int kDefaultCoinsPerHour = 200;
}  // namespace

int OfflineEarningsPage::EarningsFor(double hours, int coinsPerHour) {
  // Written as a negated comparison so that NaN, for which every comparison is false, also pays
  // nothing.
  if (!(hours > 0) || coinsPerHour <= 0) return 0;
  // The cap is applied while the value is still a double, so a huge count cannot overflow the
  // cast. At 200 coins an hour, 7.9 hours floor to 7, are capped to 5 and pay 1000.
  const long long wholeHours = static_cast<long long>(std::min(std::floor(hours), double{kCappedHours}));
  return static_cast<int>(std::min<long long>(wholeHours * coinsPerHour, std::numeric_limits<int>::max()));
}

void OfflineEarningsPage::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

void OfflineEarningsPage::Open(double Hours) {
  gameObject()->SetActive(true);
  if (CoinsBlastEffect) CoinsBlastEffect->SetActive(false);
  offlineEarningcount = EarningsFor(Hours, AdManager::instance ? AdManager::instance->OfflineBonus_Hour : kDefaultCoinsPerHour);
  if (CoinsTxt) CoinsTxt->text = std::to_string(offlineEarningcount);
  PopupMotion::SlideIn(PopUp, kb::Vector3::Zero(), {-1000, 0, 0});
  PopupMotion::GrowIn(ClaimDouble, kDoubleButtonDelay);
  PopupMotion::GrowIn(Claim, kClaimButtonDelay);
  offer_.Begin();
  // Done on opening and not on the claim, so the hours on show are not counted again if the page
  // is left unclaimed.
  if (DateController::Instance) DateController::Instance->SetOfflineEarningLastTime();
}

void OfflineEarningsPage::ClaimBtnClick() {
  if (!offer_.open()) return;  // already taken: the page is on its way out
  TakeCoins();
}

void OfflineEarningsPage::Claim_DoubleClick() {
  if (!offer_.open()) return;
  offer_.AskForVideo([this](bool rewarded) {
    // A callback without a reward still pays the plain amount. Until a callback comes the offer
    // stays open, so the plain claim remains usable.
    if (rewarded) offlineEarningcount = CallbacksController::Doubled(offlineEarningcount);
    TakeCoins();
  });
}

void OfflineEarningsPage::TakeCoins() {
  // Ending the offer first makes both buttons inert during the wait for Close, and a video
  // callback still pending is then dropped.
  offer_.End();
  if (AdManager::instance) AdManager::instance->EnableParticlesCamera();
  if (CoinsBlastEffect) CoinsBlastEffect->SetActive(true);
  Invoke(&OfflineEarningsPage::Close, kCloseAfterClaim);
  CallbacksController::AddCoinsWithToast(offlineEarningcount);
}

void OfflineEarningsPage::Close() {
  offer_.End();
  // Close is also a registered operation that can run before the delayed call. Cancelling that
  // call keeps it from shutting a page that has been opened again meanwhile.
  CancelInvoke(&OfflineEarningsPage::Close);
  if (AdManager::instance) AdManager::instance->DisableParticlesCamera();
  gameObject()->SetActive(false);
}

KB_REGISTER_COMPONENT(OfflineEarningsPage) {
  r.Field("PopUp", &OfflineEarningsPage::PopUp)
      .Field("ClaimDouble", &OfflineEarningsPage::ClaimDouble)
      .Field("Claim", &OfflineEarningsPage::Claim)
      .Field("CoinsTxt", &OfflineEarningsPage::CoinsTxt)
      .Field("offlineEarningcount", &OfflineEarningsPage::offlineEarningcount)
      .Field("CoinsBlastEffect", &OfflineEarningsPage::CoinsBlastEffect)
      .Operation("Open", &OfflineEarningsPage::OpenForHours)
      .Operation("ClaimBtnClick", &OfflineEarningsPage::ClaimBtnClick)
      .Operation("Claim_DoubleClick", &OfflineEarningsPage::Claim_DoubleClick)
      .Operation("Close", &OfflineEarningsPage::Close);
}
