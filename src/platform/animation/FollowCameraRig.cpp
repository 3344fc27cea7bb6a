/*
 * Both LateUpdate and SnapToTarget place the rig through Follow. Heading and height are read back
 * from the transform at each call, so the easing carries on from wherever the rig now stands and
 * keeps no state of its own.
 */
#include "platform/animation/FollowCameraRig.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"

namespace kb {

void FollowCameraRig::LateUpdate() {
  if (Transform* to = target.get(); autoFollow && to) Follow(*to, Time::deltaTime());
}

void FollowCameraRig::SnapToTarget() {
  if (Transform* to = target.get()) Follow(*to, -1);
}

void FollowCameraRig::Follow(const Transform& to, float dt) {
  Vector3 goal = to.position();
  float wantedHeading = to.heading();
  float wantedHeight = goal.y + height;
  Vector3 here = transform().position();
  float heading = transform().heading();
  float y = here.y;
  // A negative dt is SnapToTarget's way to skip the easing.
  if (dt < 0) {
    heading = wantedHeading;
    y = wantedHeight;
  } else {
    // Frame-rate independent easing: the same share of the gap closes per second.
    float kRot = 1.f - std::exp(-rotationDamping * dt);
    // At damping 2 and dt 0.05 this is 1 - exp(-0.1), about 0.095 of the gap.
    float kHeight = 1.f - std::exp(-heightDamping * dt);
    // DeltaAngle takes the short way round: from 350 to 10 it is +20, not -340.
    heading += Mathf::DeltaAngle(heading, wantedHeading) * kRot;
    y += (wantedHeight - y) * kHeight;
  }
  Vector3 back = Quaternion::Euler(0.f, heading, 0.f) * Vector3::Forward() * -distance;
  // Set before LookAt, which aims from the new position; x and z are not eased.
  transform().SetPosition({goal.x + back.x, y, goal.z + back.z});
  if (lookAtTarget)
    transform().LookAt(goal);
  else
    transform().SetRotation(Quaternion::Euler(0.f, heading, 0.f));
}

KB_REGISTER_COMPONENT(FollowCameraRig) {
  r.Field("target", &FollowCameraRig::target)
      .Field("distance", &FollowCameraRig::distance)
      .Field("height", &FollowCameraRig::height)
      .Field("heightDamping", &FollowCameraRig::heightDamping)
      .Field("rotationDamping", &FollowCameraRig::rotationDamping)
      .Field("autoFollow", &FollowCameraRig::autoFollow)
      .Field("lookAtTarget", &FollowCameraRig::lookAtTarget)
      .Operation("SnapToTarget", &FollowCameraRig::SnapToTarget)
      .Operation("SetAutoFollow", &FollowCameraRig::SetAutoFollow);
}

}  // namespace kb
