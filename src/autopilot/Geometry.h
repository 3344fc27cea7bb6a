#pragma once
// The ground plane as the autopilot sees it: poses of a car (where it stands and which way it
// faces) and boxes (a building, a parked car, a trigger volume) seen from above.
// Headings are in radians, 0 facing +z, growing toward +x, as the map's degrees do.

#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace kb {
class GameObject;
class BoxCollider;
}  // namespace kb

namespace autopilot {

struct Pose {
  float x = 0;
  float z = 0;
  float heading = 0;
  kb::Vector2 position() const { return {x, z}; }
  kb::Vector2 forward() const { return {std::sin(heading), std::cos(heading)}; }
  // The car's right, seen from above.
  kb::Vector2 right() const { return {std::cos(heading), -std::sin(heading)}; }
  Pose Moved(float ahead) const { return {x + std::sin(heading) * ahead, z + std::cos(heading) * ahead, heading}; }
};

using kb::kPi;

// The angle from `a` to `b`, in (-pi, pi].
float AngleBetween(float a, float b);
float HeadingOf(kb::Vector2 direction);
inline kb::Vector2 Flat(kb::Vector3 v) { return {v.x, v.z}; }
inline float Dot(kb::Vector2 a, kb::Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(kb::Vector2 a, kb::Vector2 b) { return a.x * b.y - a.y * b.x; }

// A box seen from above: its centre, half its size along its own axes and its heading, and
// the heights it spans.
struct Box2 {
  kb::Vector2 centre;
  kb::Vector2 half;  // along its right (x) and its forward (z)
  float heading = 0;
  float bottom = 0;
  float top = 0;

  kb::Vector2 axisX() const { return {std::cos(heading), -std::sin(heading)}; }
  kb::Vector2 axisZ() const { return {std::sin(heading), std::cos(heading)}; }
  // The point in the box's own axes (x along its right, y along its forward).
  kb::Vector2 Local(kb::Vector2 p) const;
  bool Contains(kb::Vector2 p, float margin = 0) const;
  Box2 Grown(float margin) const;
  float Radius() const { return half.Magnitude(); }
  // The part of the segment a-b inside the box, as fractions along it; false when it misses.
  bool Clip(kb::Vector2 a, kb::Vector2 b, float& t0, float& t1) const;

  // The world box of a box collider (its object's position, heading and scale applied).
  static Box2 Of(const kb::BoxCollider& box);
  // The body of a car standing at `pose`: `length` by `width`, its middle `ahead` in front of the pose.
  static Box2 Car(const Pose& pose, float length, float width, float ahead = 0);
};

// Whether two boxes overlap, seen from above (their heights are not compared).
bool Overlap(const Box2& a, const Box2& b);

// The pose of an object, seen from above.
Pose PoseOf(const kb::GameObject& object);

}  // namespace autopilot
