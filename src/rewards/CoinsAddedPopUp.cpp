/*
 * Shows an amount of coins and pays it out once, plain or doubled. Open stores the amount and
 * begins the offer; both buttons first check that the offer is open and end it before crediting,
 * so a second click pays nothing. Close ends the offer as well, so closing without a claim gives
 * no coins.
 */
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
using Reason = AdManagerTypes::RewardDescType;
}  // namespace

const char* CoinsAddedPopUp::DescriptionFor(AdManagerTypes::RewardDescType rewardType) {
  switch (rewardType) {
    case Reason::WatchVideo: return "Thank you for Watching!";
    case Reason::Sharing: return "Thank you for Sharing!";
    case Reason::Rating: return "Thank you for Rating!";
    case Reason::Gift: return "Claim your gift.";
    // An empty string blanks the label, while the nullptr below makes Open keep the text already
    // there.
    case Reason::Notification:
    case Reason::Other: return "";
    case Reason::WelcomeGift: break;
  }
  return nullptr;
}

void CoinsAddedPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void CoinsAddedPopUp::Open(int Coins, AdManagerTypes::RewardDescType rewardType) {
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
  // Ended before the credit, so that no later click finds the offer open.
  offer_.End();
  CallbacksController::AddCoinsWithToast(gotCoins);
  Close();
}

// Only a watched video pays here: without one the popup stays with both buttons.
void CoinsAddedPopUp::Claim2XBtnClick() {
  if (!offer_.open()) return;
  offer_.AskForVideo([this](bool rewarded) {
    if (!rewarded) return;
    // The popup stays up for another half second after this, and ending the offer now keeps both
    // buttons from paying in that time. A gotCoins of 250 is credited as 500.
    offer_.End();
    CallbacksController::AddCoinsWithToast(CallbacksController::Doubled(gotCoins));
    Invoke(&CoinsAddedPopUp::Close, kCloseAfterDoubled);
  });
}

void CoinsAddedPopUp::Close() {
  offer_.End();
  // Drops a delayed close that is still waiting; left pending, it could shut the popup after it
  // had been opened again.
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
