#pragma once
// Eyes on the traffic lights: each light's colour and when it last changed, and how far along
// the car's way it may drive before a light it must stop at: one that is red, or green but
// turning red before the car would be over the line, while the car can still stop for it.
// A light that only blinks yellow is driven through with care, not stopped at.

#include <limits>
#include <vector>

#include "autopilot/Geometry.h"

class TrafficSignalController;

namespace autopilot {

class LightWatch {
 public:
  // Every light of the scene now; `now` is the game's clock since the map opened, s.
  void Look(float now);
  void Forget() { lights_.clear(); }

  // How far along `ahead` (points about a metre apart, the car's origin first) the car's
  // origin may go before it must stand for a light, or infinity. `front` is how far the
  // car's nose is ahead of its origin; `length` the whole car.
  // With `urgent` (a car to keep up with), a red light whose stop line fails no one is driven
  // through, as a player would, the traffic permitting.
  float ClearAhead(const std::vector<kb::Vector2>& ahead, float speed, float front, float length, float now,
                   bool urgent = false) const;

 private:
  struct Light {
    const TrafficSignalController* controller = nullptr;
    int phase = 0;
    float changed = 0;     // when `phase` began, on the game's clock
    bool penalty = false;  // its stop line carries a fail zone
  };
  std::vector<Light> lights_;
};

}  // namespace autopilot
