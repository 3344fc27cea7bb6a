#include "missions/AI_behaviourCar.h"

#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/scenefile/Registry.h"

void AI_behaviourCar::Start() { follower_ = gameObject()->GetComponent<kb::WaypointFollower>(); }

bool AI_behaviourCar::Blocked() const {
  const kb::Transform& nose = (_origin ? _origin : gameObject())->transform();
  kb::Vector3 from = nose.position();
  kb::Quaternion turn = nose.rotation();
  kb::Vector3 ahead = turn * kb::Vector3::Forward();
  kb::Vector3 side = turn * kb::Vector3::Right() * kSideOffset;
  for (kb::Vector3 start : {from, from + side, from - side})
    if (kb::Physics::Raycast(start, ahead, kLookAhead)) return true;
  return false;
}

void AI_behaviourCar::FixedUpdate() {
  if (!follower_) return;
  if (Blocked()) {
    follower_->Pause();
    mbPause = true;
  } else if (mbPause) {
    mbPause = false;
    // Held by the level behind a panel, the car waits for the level to let its traffic go,
    // even though it was this stop that paused it first.
    const LevelManagerScript* level = LevelManagerScript::Instance.get();
    if (!level || !level->TrafficHeld()) follower_->Resume();
  }
}

KB_REGISTER_COMPONENT(AI_behaviourCar) {
  r.Field("_origin", &AI_behaviourCar::_origin).Field("mbPause", &AI_behaviourCar::mbPause);
}
