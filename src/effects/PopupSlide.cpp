/*
 * Replaces any tween the panel still has with one spring slide along its local axis 1.
 */
#include "effects/PopupSlide.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace PopupSlide {

void SlideIn(kb::GameObject* panel) {
  if (!panel) return;
  kb::Tween::Cancel(panel);
  // Puts the panel at its resting place first, because MoveAxisFrom is given only the start
  // height.
  panel->transform().SetLocalPosition({0, 0, 0});
  kb::Tween::MoveAxisFrom(panel, 1, kFromHeight, kSeconds, kb::Space::Self).SetEase(kb::Ease::Spring);
}

}  // namespace PopupSlide
