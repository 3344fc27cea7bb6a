/*
 * Moves the camera part of the way to MoveBackPos, then turns it toward target; either handle may
 * be empty, and its step is then skipped.
 */
#include "camera/SmooothFollowCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"

void SmooothFollowCamera::LateUpdate() {
  isSideView = true;
  if (kb::Transform* goal = MoveBackPos.get()) {
    // A 0.02 s frame gives a share of 0.1; from 0.2 s on it is capped at 1, so a long frame lands
    // on the goal instead of passing it.
    const float share = kb::Mathf::Clamp01(kEaseRate * kb::Time::deltaTime());
    transform().SetPosition(kb::Vector3::Lerp(transform().position(), goal->position(), share));
  }
  // Aims after the move, from the new position.
  if (kb::Transform* watched = target.get()) transform().LookAt(watched->position());
}

KB_REGISTER_COMPONENT(SmooothFollowCamera) {
  r.Field("target", &SmooothFollowCamera::target)
      .Field("MoveBackPos", &SmooothFollowCamera::MoveBackPos)
      .Field("distance", &SmooothFollowCamera::distance)
      .Field("height", &SmooothFollowCamera::height)
      .Field("heightDamping", &SmooothFollowCamera::heightDamping)
      .Field("rotationDamping", &SmooothFollowCamera::rotationDamping)
      .Field("isSideView", &SmooothFollowCamera::isSideView);
}
