#pragma once
// The passenger figure's animations: the walk and three idles of its animator.

#include "platform/core/Component.h"

namespace kb {
class Animator;
}

class AnimationHandler : public kb::Component {
 public:
  kb::Animator* anim_Char = nullptr;

  void WalkToCar();
  // "IdleType" 0, 1 or 2, each as likely, then the "Idle" trigger.
  void RandomIdle();

  static constexpr int kIdleKinds = 3;

 protected:
  void Awake() override;
};
