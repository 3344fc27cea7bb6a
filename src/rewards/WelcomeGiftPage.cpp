/*
 * Shows the gift amount and credits it on the claim press, with a stored marker deciding whether
 * anything is still due. Open and claimBtnClick both read that marker, and the claim ends in
 * Close, which hides the page before handing control to the framework manager.
 */
#include "rewards/WelcomeGiftPage.h"

#include <string>

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/PopupMotion.h"

void WelcomeGiftPage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

// A missing key reads as "false", so a new installation is unclaimed.
bool WelcomeGiftPage::Claimed() { return kb::Prefs::GetString(ClaimedKey, "false") == "true"; }

void WelcomeGiftPage::Open() {
  gameObject()->SetActive(true);
  if (ClaimBtn) ClaimBtn->interactable = !Claimed();
  if (RewardTxt && AdManager::instance) RewardTxt->text = std::to_string(AdManager::instance->WelcomeGiftReward);
  PopupMotion::SlideIn(PopUp, kb::Vector3::Zero(), {0, 1000, 0});
}

void WelcomeGiftPage::claimBtnClick() {
  if (ClaimBtn) ClaimBtn->interactable = false;
  // The stored marker decides, not the button's state, so a repeated call credits nothing.
  if (!Claimed()) {
    // Marked before the credit: a run stopped in between loses the gift rather than pays it twice.
    kb::Prefs::SetString(ClaimedKey, "true");
    CallbacksController::AddCoins(AdManager::instance ? AdManager::instance->WelcomeGiftReward : 0,
                                  AdManagerTypes::RewardDescType::WelcomeGift, AdManagerTypes::RewardType::WelcomeGift);
  }
  // Reached for an already claimed gift as well, so the press still leads on to the first scene.
  Close();
}

void WelcomeGiftPage::Close() {
  gameObject()->SetActive(false);
  if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

KB_REGISTER_COMPONENT(WelcomeGiftPage) {
  r.Field("PopUp", &WelcomeGiftPage::PopUp)
      .Field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
      .Field("RewardTxt", &WelcomeGiftPage::RewardTxt)
      .Operation("Open", &WelcomeGiftPage::Open)
      .Operation("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
      .Operation("Close", &WelcomeGiftPage::Close);
}
