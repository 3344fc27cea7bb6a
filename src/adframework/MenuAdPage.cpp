/*
 * Shows the menu promotion after a delay and hands control back to the manager when it closes.
 * Open schedules showMenuAd, which activates the object, fades the picture in and grows the close
 * button later. Both ways out, the close button's and the picture's, end in Close.
 */
#include "adframework/MenuAdPage.h"

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kFadeSeconds = 1.f;
constexpr float kCloseButtonDelay = 2.5f;  // the player sees the picture before the way out
constexpr float kCloseButtonGrow = 0.4f;
}  // namespace

void MenuAdPage::Awake() {
  // Set before the object is switched off, so the page can be reached through the slot while
  // hidden.
  instance = this;
  gameObject()->SetActive(false);
}

void MenuAdPage::Open() {
  float delay = AdManager::instance ? AdManager::instance->menuAdDelay : 1.f;
  Invoke(&MenuAdPage::showMenuAd, delay);
}

void MenuAdPage::showMenuAd() {
  gameObject()->SetActive(true);
  if (MenuAdImg) {
    kb::Image* picture = MenuAdImg;
    picture->SetAlpha(0);
    // Ignoring the time scale lets the fade finish even when the game is stopped.
    kb::Tween::Value(picture->gameObject(), 0, 1, kFadeSeconds, [picture](float a) { picture->SetAlpha(a); })
        .SetIgnoreTimeScale(true);
  }
  if (CloseBtn) {
    // The tween grows towards the current scale, so full size is restored first in case an earlier
    // run was cut short.
    CloseBtn->transform().SetLocalScale(kb::Vector3::One());
    kb::Tween::ScaleFrom(CloseBtn, {0, 0, 1}, kCloseButtonGrow).SetDelay(kCloseButtonDelay).SetEase(kb::Ease::Spring);
  }
}

void MenuAdPage::Close() {
  // Drops a showing still waiting for its delay, which would otherwise reopen the page after
  // closing.
  CancelInvoke(&MenuAdPage::showMenuAd);
  gameObject()->SetActive(false);
  // The page counts as shown now, so the menu's banner check may let the banner out.
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuAdPage::MenuAdClick() {
  if (AdManager::instance) kb::OpenLink(AdManager::instance->M_Ad_Configs.MenuAdLinkTo);
  Close();
}

KB_REGISTER_COMPONENT(MenuAdPage) {
  r.Field("MenuAdImg", &MenuAdPage::MenuAdImg)
      .Field("CloseBtn", &MenuAdPage::CloseBtn)
      .Operation("Open", &MenuAdPage::Open)
      .Operation("Close", &MenuAdPage::Close)
      .Operation("MenuAdClick", &MenuAdPage::MenuAdClick);
}
