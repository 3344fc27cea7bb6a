#include "effects/PingPongAnim.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"

namespace {
// Replaced by the speed: the time follows from the distance to the target scale.
constexpr float kTimeFromSpeed = 1;
}  // namespace

void PingPongAnim::Start() {
  kb::Tween::Scale(gameObject(), {ScaleVal, ScaleVal, transform().localScale().z}, kTimeFromSpeed)
      .SetSpeed(AnimSpeed)
      .SetLoop(kb::LoopKind::PingPong);
}

KB_REGISTER_COMPONENT(PingPongAnim) {
  r.Field("AnimSpeed", &PingPongAnim::AnimSpeed).Field("ScaleVal", &PingPongAnim::ScaleVal);
}
