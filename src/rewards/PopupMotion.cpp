/*
 * Both entrances cancel the object's running tweens, set its final pose and then animate from
 * another pose. The cancel comes first because an old tween could otherwise overwrite the pose
 * just set.
 */
#include "rewards/PopupMotion.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace PopupMotion {

void SlideIn(kb::GameObject* panel, kb::Vector3 rest, kb::Vector3 from) {
  if (!panel) return;
  kb::Tween::Cancel(panel);
  panel->transform().SetLocalPosition(rest);
  kb::Tween::MoveFrom(panel, from, kSlideSeconds, kb::Space::Self).SetEase(kb::Ease::Spring);
}

void GrowIn(kb::GameObject* button, float delay) {
  if (!button) return;
  kb::Tween::Cancel(button);
  button->transform().SetLocalScale(kb::Vector3::One());
  kb::Tween::ScaleFrom(button, {0, 0, 1}, kGrowSeconds).SetDelay(delay).SetEase(kb::Ease::Spring);
}

}  // namespace PopupMotion
