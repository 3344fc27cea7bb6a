#pragma once
// The standard follow camera: keeps its object behind and above `target` at `distance`
// and `height`, damped (height and heading ease toward the target's at the damping rates
// per second), looking at the target, while `autoFollow` is on. With follow off the rig
// stays where it is, so another controller may place it, and so it does once its target
// is destroyed (a car taken away, a level torn down). With `lookAtTarget` off the rig rides
// with the target instead: it takes the target's (damped) heading and no pitch, so cameras
// posed under it keep their poses relative to the car (a rig whose pivot moves between views).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {

class FollowCameraRig : public Component {
 public:
  Handle<Transform> target;
  float distance = 7;
  float height = 3;
  float heightDamping = 2;
  float rotationDamping = 3;
  bool autoFollow = true;
  bool lookAtTarget = true;

  void SetTarget(Transform* t) { target = t; }
  void SetAutoFollow(bool on) { autoFollow = on; }
  // Puts the rig at its resting place behind the target at once (a new car, a restart).
  void SnapToTarget();

 protected:
  void LateUpdate() override;

 private:
  void Follow(const Transform& to, float dt);
};

}  // namespace kb
