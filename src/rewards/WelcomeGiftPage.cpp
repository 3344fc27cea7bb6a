#include "rewards/WelcomeGiftPage.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/PopupMotion.h"
#include "rewards/RewardsFrameworkPort.h"

namespace {
constexpr int kWelcomeGift = 0;  // the framework's WelcomeGift, as reward description and kind
}  // namespace

void WelcomeGiftPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

bool WelcomeGiftPage::Claimed() { return kb::Prefs::GetString(ClaimedKey, "false") == "true"; }

void WelcomeGiftPage::Open() {
  gameObject()->SetActive(true);
  if (ClaimBtn) ClaimBtn->interactable = !Claimed();
  if (RewardTxt) RewardTxt->text = std::to_string(RewardsFrameworkPort::CurrentAmounts().welcomeGift);
  PopupMotion::SlideIn(PopUp, kb::Vector3::Zero(), {0, 1000, 0});
}

void WelcomeGiftPage::claimBtnClick() {
  if (ClaimBtn) ClaimBtn->interactable = false;
  if (!Claimed()) {
    // Marked before the credit: a run stopped in between loses the gift rather than pays it twice.
    kb::Prefs::SetString(ClaimedKey, "true");
    CallbacksController::AddCoins(RewardsFrameworkPort::CurrentAmounts().welcomeGift, kWelcomeGift, kWelcomeGift);
  }
  Close();
}

void WelcomeGiftPage::Close() {
  gameObject()->SetActive(false);
  if (RewardsFrameworkPort* framework = RewardsFrameworkPort::Framework()) framework->LoadFirstScene();
}

KB_REGISTER_COMPONENT(WelcomeGiftPage) {
  r.Field("PopUp", &WelcomeGiftPage::PopUp)
      .Field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
      .Field("RewardTxt", &WelcomeGiftPage::RewardTxt)
      .Operation("Open", &WelcomeGiftPage::Open)
      .Operation("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
      .Operation("Close", &WelcomeGiftPage::Close);
}
