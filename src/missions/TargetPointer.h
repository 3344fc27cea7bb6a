#pragma once
// The way to go, always shown: a small arrow that hovers over the player car and turns toward
// the level's current target (the slot to park in, the checkpoint to pass, the passenger
// waiting or their destination, the start then the end line, the car to tail) while that
// target is out of sight, far off or behind the camera. It hides once the target is near and
// in view, where the target's own blinking marker shows the rest of the way.

#include <vector>

#include "missions/PassengerScript.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "state/StaticVAriables.h"

class TargetPointer : public kb::Component {
 public:
  kb::GameObject* _goArrow = nullptr;  // the arrow, a child; it points along its own +z
  float mfHeight = 2.0f;               // over the car's position, clear of the HUD's top bar
  float mfInSightDistance = 28.f;      // a target nearer than this and in view needs no arrow
  float mfViewHalfAngle = 32.f;        // degrees either side of the camera's forward counted as in view

  // What a level of `kind` aims at now. `markers` are the checkpoint markers in their order;
  // the level's other goals are found by their names and tags below `level`; `started` tells a
  // timed or tailing run whose start line is passed.
  struct Goals {
    std::vector<kb::GameObject*> slots, pickups, drops, starts, ends;
    kb::GameObject* tailed = nullptr;
    void Collect(kb::GameObject& level);
  };
  static kb::GameObject* CurrentTarget(eLEVEL_TYPE kind, const Goals& goals,
                                       const std::vector<kb::GameObject*>& markers, bool started,
                                       ePassengerState passenger);
  // Whether a viewer at `eye` looking along `forward` has the point in plain sight.
  static bool InSight(kb::Vector3 eye, kb::Vector3 forward, kb::Vector3 point, float nearDistance,
                      float halfAngleDegrees);

  kb::GameObject* Target() const { return target_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool on);
  Goals goals_;
  kb::GameObject* target_ = nullptr;
};
