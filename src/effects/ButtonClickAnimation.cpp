/*
 * Queues a whole press animation on pointer down, a shrink followed by a delayed return, so it
 * needs no pointer-up event. Start looks up the image that TakesPresses checks, and until then
 * presses are ignored.
 */
#include "effects/ButtonClickAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kPressedScale = 0.95f;
constexpr float kStepTime = 0.1f;
constexpr float kReleaseDelay = 0.25f;
}  // namespace

void ButtonClickAnimation::Start() { _img = gameObject()->GetComponent<kb::Image>(); }

void ButtonClickAnimation::OnPointerDown(const kb::PointerEvent&) {
  if (!TakesPresses()) return;
  kb::GameObject* widget = gameObject();
  // Drops what is left of an earlier press, whose delayed return would otherwise cut into this
  // dip.
  kb::Tween::Cancel(widget);
  kb::Tween::Scale(widget, {kPressedScale, kPressedScale, 1}, kStepTime).SetEase(kb::Ease::OutExpo);
  // The dip ends at 0.1 s, holds until 0.25 s and is back at full size at 0.35 s.
  kb::Tween::Scale(widget, kb::Vector3::One(), kStepTime).SetDelay(kReleaseDelay).SetEase(kb::Ease::OutExpo);
}

// A button hidden mid-press must not come back shrunk.
void ButtonClickAnimation::OnDisable() {
  kb::Tween::Cancel(gameObject());
  transform().SetLocalScale(kb::Vector3::One());
}

bool ButtonClickAnimation::TakesPresses() const {
  auto* button = gameObject()->GetComponent<kb::Button>();
  return _img && _img->raycastTarget && button && button->interactable;
}

KB_REGISTER_COMPONENT(ButtonClickAnimation) { r.Field("_img", &ButtonClickAnimation::_img); }
