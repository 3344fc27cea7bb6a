#pragma once
// A map character's animation requests: when `_changeState` is set, the next frame pushes
// every flag to the animator's bool of the same meaning and clears the request.

#include "platform/core/Component.h"

namespace kb {
class Animator;
}

class CharacterAnimSelector : public kb::Component {
 public:
  bool run = false;
  bool walk = false;
  bool dead = false;
  bool idle = false;
  bool dancing = false;
  bool sitting = false;
  bool crouch = false;
  bool climbingRope = false;
  bool shoot = false;
  bool withGun = false;
  bool psycoRun = false;
  bool slowRun = false;
  bool sitOnRoad = false;
  bool yelling = false;
  bool talkingOnPhone = false;
  bool girlTalking = false;
  bool tellingSecret = false;
  bool hanging = false;
  bool _changeState = false;
  kb::Animator* _animator = nullptr;

  void ChangeState();

 protected:
  void Start() override;
  void Update() override;
};
