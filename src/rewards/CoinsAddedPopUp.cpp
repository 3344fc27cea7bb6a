#include "rewards/CoinsAddedPopUp.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/PopupMotion.h"

namespace {
constexpr float kDoubleButtonDelay = 0.4f;
constexpr float kClaimButtonDelay = 2.5f;  // the plain claim shows well after the doubling offer
constexpr float kCloseAfterDoubled = 0.5f;
}  // namespace

// By reward description: WatchVideo 1, Sharing 2, Rating 3, Notification 4, Gift 5, Other 6.
const char* CoinsAddedPopUp::DescriptionFor(int rewardType) {
  switch (rewardType) {
    case 1: return "Thank you for Watching!";
    case 2: return "Thank you for Sharing!";
    case 3: return "Thank you for Rating!";
    case 5: return "Claim your gift.";
    case 4:
    case 6: return "";
    default: return nullptr;
  }
}

void CoinsAddedPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void CoinsAddedPopUp::Open(int Coins, int rewardType) {
  gotCoins = Coins;
  gameObject()->SetActive(true);
  if (const char* reason = DescriptionFor(rewardType); reason && Desc) Desc->text = reason;
  if (RewardDesc) RewardDesc->text = std::to_string(Coins);
  PopupMotion::SlideIn(PopUp, {0, -20, 0}, {0, 1000, 0});
  PopupMotion::GrowIn(Claim2XBtn, kDoubleButtonDelay);
  PopupMotion::GrowIn(ClaimBtn, kClaimButtonDelay);
  offer_.Begin();
}

void CoinsAddedPopUp::ClaimBtnClick() {
  if (!offer_.open()) return;  // already taken: the popup is on its way out
  offer_.End();
  CallbacksController::AddCoinsWithToast(gotCoins);
  Close();
}

// Only a watched video pays here: without one the popup stays with both buttons.
void CoinsAddedPopUp::Claim2XBtnClick() {
  if (!offer_.open()) return;
  offer_.AskForVideo([this](bool rewarded) {
    if (!rewarded) return;
    offer_.End();
    CallbacksController::AddCoinsWithToast(CallbacksController::Doubled(gotCoins));
    Invoke(&CoinsAddedPopUp::Close, kCloseAfterDoubled);
  });
}

void CoinsAddedPopUp::Close() {
  offer_.End();
  CancelInvoke(&CoinsAddedPopUp::Close);
  gameObject()->SetActive(false);
}

KB_REGISTER_COMPONENT(CoinsAddedPopUp) {
  r.Field("PopUp", &CoinsAddedPopUp::PopUp)
      .Field("ClaimBtn", &CoinsAddedPopUp::ClaimBtn)
      .Field("Claim2XBtn", &CoinsAddedPopUp::Claim2XBtn)
      .Field("Desc", &CoinsAddedPopUp::Desc)
      .Field("RewardDesc", &CoinsAddedPopUp::RewardDesc)
      .Field("gotCoins", &CoinsAddedPopUp::gotCoins)
      .Operation("ClaimBtnClick", &CoinsAddedPopUp::ClaimBtnClick)
      .Operation("Claim2XBtnClick", &CoinsAddedPopUp::Claim2XBtnClick)
      .Operation("Close", &CoinsAddedPopUp::Close);
}
