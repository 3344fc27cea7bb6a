/*
 * Hides itself on Awake, slides its popup in on Open, and closes after a share is passed to the
 * framework.
 */
#include "social/SharePage.h"

#include "effects/PopupSlide.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "social/SocialFrameworkPort.h"

namespace {
constexpr float kCloseButtonDelay = 2.5f;
constexpr float kCloseButtonGrow = 0.5f;
}  // namespace

void SharePage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void SharePage::Open() {
  gameObject()->SetActive(true);
  PopupSlide::SlideIn(PopUp);
  if (CloseBtn) {
    // A quick reopening may find the last growth still waiting or running; it is cancelled and the
    // scale put back to one, so no half-grown button is left as the starting point.
    kb::Tween::Cancel(CloseBtn);
    CloseBtn->transform().SetLocalScale(kb::Vector3::One());
    kb::Tween::ScaleFrom(CloseBtn, {0, 0, 1}, kCloseButtonGrow).SetDelay(kCloseButtonDelay).SetEase(kb::Ease::Spring);
  }
}

void SharePage::ShareClick() {
  // Sharing from this page pays nothing.
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->FacebookShare(0);
  // The page closes even when no framework is there to take the share.
  Close();
}

void SharePage::Close() { gameObject()->SetActive(false); }

KB_REGISTER_COMPONENT(SharePage) {
  r.Field("PopUp", &SharePage::PopUp)
      .Field("CloseBtn", &SharePage::CloseBtn)
      .Operation("Open", &SharePage::Open)
      .Operation("ShareClick", &SharePage::ShareClick)
      .Operation("Close", &SharePage::Close);
}
