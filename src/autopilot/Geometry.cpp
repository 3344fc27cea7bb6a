/*
 * Flattens objects and box colliders onto the ground plane and answers angle, containment, segment
 * and overlap questions there. A Vector2 here carries world x in x and world z in y. Box tests
 * first turn points into the box's own axes with Local, so the rest is plain comparison against
 * the half sizes.
 */
#include "autopilot/Geometry.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace autopilot {

// fmod leaves the difference within one turn either way, so a single correction is enough. From 3
// to -3 the raw -6 becomes about 0.28, the short way round.
float AngleBetween(float a, float b) {
  float d = std::fmod(b - a, 2 * kPi);
  if (d > kPi) d -= 2 * kPi;
  if (d <= -kPi) d += 2 * kPi;
  return d;
}

// The arguments are x then z, the reverse of the usual atan2 order, so that 0 faces +z and angles
// grow toward +x.
float HeadingOf(kb::Vector2 d) { return std::atan2(d.x, d.y); }

kb::Vector2 Box2::Local(kb::Vector2 p) const {
  kb::Vector2 d = p - centre;
  return {Dot(d, axisX()), Dot(d, axisZ())};
}

bool Box2::Contains(kb::Vector2 p, float margin) const {
  kb::Vector2 l = Local(p);
  return std::fabs(l.x) <= half.x + margin && std::fabs(l.y) <= half.y + margin;
}

Box2 Box2::Grown(float margin) const {
  Box2 b = *this;
  b.half = {half.x + margin, half.y + margin};
  return b;
}

// Narrows the range 0 to 1 against the four sides in turn: negative p enters through a side,
// positive p leaves. For half sizes of 1, a local segment from (-2, 0) to (2, 0) gives 0.25 and
// 0.75. The outputs are written even when the result is false.
bool Box2::Clip(kb::Vector2 a, kb::Vector2 b, float& t0, float& t1) const {
  kb::Vector2 la = Local(a), lb = Local(b);
  kb::Vector2 d = lb - la;
  t0 = 0;
  t1 = 1;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {la.x + half.x, half.x - la.x, la.y + half.y, half.y - la.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: a start outside it can never get in, otherwise the side sets no
    // bound.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    float r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
  }
  return t0 <= t1;
}

Box2 Box2::Of(const kb::BoxCollider& box) {
  const kb::Transform& t = box.transform();
  kb::Vector3 scale = t.lossyScale();
  kb::Vector3 size = kb::Vector3::Scale(box.size, scale);
  kb::Vector3 centre = t.TransformPoint(box.center);
  kb::Vector3 ahead = t.forward();
  Box2 b;
  b.centre = {centre.x, centre.z};
  // Absolute values, because a mirrored object has a negative scale.
  b.half = {std::fabs(size.x) / 2, std::fabs(size.z) / 2};
  b.heading = HeadingOf({ahead.x, ahead.z});
  // Boxes of the maps stand upright; a tilted one is taken by its height along its own up.
  b.bottom = centre.y - std::fabs(size.y) / 2;
  b.top = centre.y + std::fabs(size.y) / 2;
  return b;
}

// Leaves bottom and top at 0, so the heights of this box say nothing about the car.
Box2 Box2::Car(const Pose& pose, float length, float width, float ahead) {
  Box2 b;
  b.centre = pose.position() + pose.forward() * ahead;
  b.half = {width / 2, length / 2};
  b.heading = pose.heading;
  return b;
}

// Separating axis test: two rectangles are apart exactly when their shadows on one of these four
// axes are. Boxes that just touch count as overlapping.
bool Overlap(const Box2& a, const Box2& b) {
  const kb::Vector2 axes[4] = {a.axisX(), a.axisZ(), b.axisX(), b.axisZ()};
  kb::Vector2 d = b.centre - a.centre;
  for (kb::Vector2 axis : axes) {
    float ra = a.half.x * std::fabs(Dot(a.axisX(), axis)) + a.half.y * std::fabs(Dot(a.axisZ(), axis));
    float rb = b.half.x * std::fabs(Dot(b.axisX(), axis)) + b.half.y * std::fabs(Dot(b.axisZ(), axis));
    if (std::fabs(Dot(d, axis)) > ra + rb) return false;
  }
  return true;
}

Pose PoseOf(const kb::GameObject& object) {
  kb::Vector3 p = object.transform().position();
  kb::Vector3 f = object.transform().forward();
  return {p.x, p.z, HeadingOf({f.x, f.z})};
}

}  // namespace autopilot
