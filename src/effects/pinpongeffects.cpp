/*
 * Starts one looping linear scale tween towards 0.8 in width and height.
 */
#include "effects/pinpongeffects.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"

void pinpongeffects::Start() {
  // The 0.8 is an absolute scale, not a factor of the current one.
  kb::Tween::Scale(gameObject(), {0.8f, 0.8f, transform().localScale().z}, 0.5f)
      .SetEase(kb::Ease::Linear)
      .SetLoop(kb::LoopKind::PingPong);
}

KB_REGISTER_COMPONENT(pinpongeffects) {}
