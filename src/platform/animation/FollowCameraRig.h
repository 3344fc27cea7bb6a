#pragma once
// The standard follow camera: keeps its object behind and above `target` at `distance`
// and `height`, damped (height and heading ease toward the target's at the damping rates
// per second), looking at the target, while `autoFollow` is on. With follow off the rig
// stays where it is, so another controller may place it.

#include "platform/core/Component.h"

namespace kb {

class FollowCameraRig : public Component {
 public:
  Transform* target = nullptr;
  float distance = 7;
  float height = 3;
  float heightDamping = 2;
  float rotationDamping = 3;
  bool autoFollow = true;

  void SetTarget(Transform* t) { target = t; }
  void SetAutoFollow(bool on) { autoFollow = on; }
  // Puts the rig at its resting place behind the target at once (a new car, a restart).
  void SnapToTarget();

 protected:
  void LateUpdate() override;

 private:
  void Follow(float dt);
};

}  // namespace kb
