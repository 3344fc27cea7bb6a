#pragma once
// Eyes on the moving traffic: where each computer-driven car is and how fast it goes, and how
// far along the car's own way it may drive before it must stand, behind a car in its lane or
// before one about to cross it.

#include <limits>
#include <map>
#include <vector>

#include "autopilot/Geometry.h"

namespace kb {
class GameObject;
}

namespace autopilot {

class TrafficWatch {
 public:
  // Every car tagged as traffic now, with its velocity from the last look.
  void Look(float dt);
  void Forget() { cars_.clear(); }

  // How far along `ahead` (points about a metre apart, the car's origin first) the car may
  // drive before something of the traffic stands in the way, or infinity. `speed` is the
  // car's own, m/s. `ignore` is a car that is not in the way (the one being tailed).
  float ClearAhead(const std::vector<kb::Vector2>& ahead, float speed, float carLength,
                   const kb::GameObject* ignore = nullptr) const;

  // Kept this far (metres, nose to tail) behind what stands in the way.
  float gap = 3.f;

 private:
  struct Seen {
    kb::Vector2 position;
    kb::Vector2 velocity;
    float heading = 0;
    bool fresh = false;
    bool timed = false;  // its velocity has been measured
  };
  std::map<const kb::GameObject*, Seen> cars_;
};

}  // namespace autopilot
