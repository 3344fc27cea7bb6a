#pragma once
// A map character's basic state: of the requests set when `changeState` is, the one of
// highest priority (walk, run, sit, drive, idle) becomes the animator's only true bool of the
// five, and the requests are cleared. One active instance is kept in a registry slot.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Animator;
}

class CharacterAnimator : public kb::Component {
 public:
  static inline kb::Slot<CharacterAnimator> _characterAnim;

  bool walk = false;
  bool idle = false;
  bool run = false;
  bool sit = false;
  bool drive = false;
  bool changeState = false;
  kb::Animator* _self = nullptr;

  void ChangeState();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
};
