#pragma once
// What stands in a car's way on the ground, seen from above: the solid boxes of the running
// scene at the height of a car's body (buildings, walls, parked cars, trees; not the kerbs it
// rolls over) and the fail zones it must not enter. Traffic is not here: it moves (see
// TrafficWatch). A fail zone that a traffic light shows only while red is not here either:
// the light is obeyed, not avoided.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "autopilot/Geometry.h"

namespace kb {
class GameObject;
class Scene;
}  // namespace kb

namespace autopilot {

class Obstacles {
 public:
  // The scene's obstacles for the car `car` (itself left out, and what its layer passes through).
  static Obstacles OfScene(const kb::Scene& scene, const kb::GameObject* car);

  void Add(const Box2& box);
  // Whether a car body (a box seen from above) on a road at height `road` touches any obstacle
  // at the height of its body (over the road, under a bridge it does not).
  bool Hits(const Box2& body, float road = 0) const;
  // Whether the strip `halfWidth` either side of the segment a-b touches any obstacle.
  bool Crosses(kb::Vector2 a, kb::Vector2 b, float halfWidth, float road = 0) const;
  const std::vector<Box2>& boxes() const { return boxes_; }

 private:
  static constexpr float kCell = 8.f;
  static std::int64_t Key(int cx, int cz) { return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cz); }
  template <class F>
  void ForNear(const Box2& area, F&& f) const;

  std::vector<Box2> boxes_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t query_ = 0;
};

}  // namespace autopilot
