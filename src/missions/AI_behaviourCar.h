#pragma once
// A computer-driven car's obstacle stop: every physics step three rays of 3 units look ahead
// from the car's nose (its middle and 0.6 units to either side); while one of them hits a
// solid body (the player's car, a red light's stop line) the car's path follower is paused,
// and it drives on at the first step the way is clear. A pause it did not make itself (the
// level's traffic held behind a panel) it leaves alone.

#include "platform/core/Component.h"

namespace kb {
class WaypointFollower;
}

class AI_behaviourCar : public kb::Component {
 public:
  kb::GameObject* _origin = nullptr;
  bool mbPause = false;

  // Whether a ray from the nose meets something within reach.
  bool Blocked() const;

  static constexpr float kLookAhead = 3;
  static constexpr float kSideOffset = 0.6f;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  kb::WaypointFollower* follower_ = nullptr;
};
