#include "autopilot/PathTracker.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kKmh = 3.6f;
// A leg is done when its end is this close, or passed.
constexpr float kArrived = 0.25f;
// At rest: slower than this, m/s.
constexpr float kStill = 0.15f;
// Backing is done at walking pace, km/h.
constexpr float kReverseSpeed = 7.f;
// How far ahead the car steers for, metres: more at speed.
constexpr float kLookMin = 2.8f;
constexpr float kLookPerMs = 0.45f;
constexpr float kLookMax = 14.f;
// The stop before an end or an obstacle is aimed this much short of it, metres.
constexpr float kStopShort = 0.15f;

float Menger(kb::Vector2 a, kb::Vector2 b, kb::Vector2 c) {
  const float ab = kb::Vector2::Distance(a, b), bc = kb::Vector2::Distance(b, c), ca = kb::Vector2::Distance(c, a);
  if (ab < 1e-3f || bc < 1e-3f || ca < 1e-3f) return 0;
  return 2 * std::fabs(Cross(b - a, c - a)) / (ab * bc * ca);
}

}  // namespace

void PathTracker::Follow(std::vector<Leg> legs) {
  legs_ = std::move(legs);
  // A leg of one point goes nowhere.
  legs_.erase(std::remove_if(legs_.begin(), legs_.end(), [](const Leg& l) { return l.points.size() < 2; }), legs_.end());
  leg_ = 0;
  if (active()) Prepare(legs_[0]);
}

void PathTracker::Prepare(const Leg& leg) {
  // Points that repeat (a route through a node it starts or ends on) are no part of the way.
  std::vector<kb::Vector2> p;
  for (kb::Vector2 q : leg.points)
    if (p.empty() || kb::Vector2::Distance(p.back(), q) > 1e-3f) p.push_back(q);
  if (p.size() < 2) p = {leg.points.front(), leg.points.front() + kb::Vector2{0, 1e-3f}};
  // The rear axle runs half a wheelbase behind the origin: behind along the way driven, or
  // ahead of it when backing.
  Track t;
  const float back = car_.wheelBase / 2 * (leg.reverse ? -1.f : 1.f);
  for (size_t i = 0; i < p.size(); ++i) {
    kb::Vector2 d = i + 1 < p.size() ? p[i + 1] - p[i] : p[i] - p[i - 1];
    t.points.push_back(p[i] - d / d.Magnitude() * back);
  }
  t.along.assign(t.points.size(), 0);
  for (size_t i = 1; i < t.points.size(); ++i) t.along[i] = t.along[i - 1] + kb::Vector2::Distance(t.points[i - 1], t.points[i]);
  t.bend.assign(t.points.size(), 0);
  // The curvature at a point, read over neighbours a couple of metres away (turns are drawn
  // in pieces, manoeuvres in steps).
  for (size_t i = 0; i < t.points.size(); ++i) {
    size_t a = i, c = i;
    while (a > 0 && t.along[i] - t.along[a] < 2.f) --a;
    while (c + 1 < t.points.size() && t.along[c] - t.along[i] < 2.f) ++c;
    if (a != i && c != i) t.bend[i] = Menger(t.points[a], t.points[i], t.points[c]);
  }
  track_ = std::move(t);
  segment_ = 0;
  at_ = 0;
}

float PathTracker::Project(kb::Vector2 p) {
  // Only forward from where the car was, a few segments at a time: a path that comes back
  // on itself must not pull the car to its later part.
  float bestD = 1e9f, bestS = at_;
  size_t bestSeg = segment_;
  for (size_t i = segment_; i + 1 < track_.points.size(); ++i) {
    kb::Vector2 a = track_.points[i], b = track_.points[i + 1];
    kb::Vector2 ab = b - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    kb::Vector2 q = a + ab * t;
    float d = kb::Vector2::Distance(p, q);
    if (d < bestD) {
      bestD = d;
      bestS = track_.along[i] + t * std::sqrt(len2);
      bestSeg = i;
    }
    if (track_.along[i] - at_ > 12.f) break;
  }
  segment_ = bestSeg;
  at_ = std::max(at_, bestS);
  return bestD;
}

kb::Vector2 PathTracker::PointAt(float s) const {
  const auto& pts = track_.points;
  const float total = track_.along.back();
  if (s >= total) {
    // Past the end, straight on along the last piece.
    kb::Vector2 d = pts.back() - pts[pts.size() - 2];
    float m = d.Magnitude();
    return pts.back() + (m > 0 ? d / m : kb::Vector2{0, 0}) * (s - total);
  }
  auto it = std::upper_bound(track_.along.begin(), track_.along.end(), s);
  size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - track_.along.begin() - 1, 0));
  float len = track_.along[i + 1] - track_.along[i];
  float t = len > 0 ? (s - track_.along[i]) / len : 0;
  return pts[i] + (pts[i + 1] - pts[i]) * t;
}

float PathTracker::SpeedLimit(float s, float stopAhead, bool& slowing) const {
  const Leg& leg = legs_[leg_];
  float cap = leg.speedCap > 0 ? leg.speedCap : cruise;
  if (leg.reverse) cap = std::min(cap, kReverseSpeed);
  cap = std::min(cap, (leg.reverse ? car_.topReverse : car_.topSpeed) * 0.9f) / kKmh;
  float v = cap;
  slowing = false;
  const float total = track_.along.back();
  auto limitAt = [&](float distance, float speedThere) {
    const float there = std::sqrt(speedThere * speedThere + 2 * braking * std::max(distance, 0.f));
    if (there < v) v = there, slowing = true;
  };
  // Bends ahead, as far as the car needs to slow from its cap.
  const float horizon = cap * cap / (2 * braking) + 5;
  for (size_t i = segment_; i < track_.points.size(); ++i) {
    float d = track_.along[i] - s;
    if (d > horizon) break;
    if (track_.bend[i] > 1e-3f) limitAt(d, std::sqrt(lateralGrip / track_.bend[i]));
  }
  if (leg.stop) {
    limitAt(total - s - kStopShort, 0);
  } else if (leg_ + 1 < legs_.size()) {
    // Into the next leg no faster than it is driven.
    const Leg& next = legs_[leg_ + 1];
    float nextCap = next.speedCap > 0 ? next.speedCap : cruise;
    if (next.reverse) nextCap = std::min(nextCap, kReverseSpeed);
    limitAt(total - s, nextCap / kKmh);
  }
  if (std::isfinite(stopAhead)) limitAt(stopAhead - kStopShort, 0);
  return v;
}

DriveCommand PathTracker::Step(const Pose& pose, float speed, float stopAhead) {
  DriveCommand c;
  if (!active()) {
    c.brake = 1;
    return c;
  }
  const Leg& leg = legs_[leg_];
  c.reverse = leg.reverse;
  const Pose rear = pose.Moved(car_.rearAxle());
  offPath_ = Project(rear.position());
  const float total = track_.along.back();
  legLeft_ = total - at_;
  // Done with the leg: at its end, or on its last piece and past the line across its end.
  kb::Vector2 endDir = track_.points.back() - track_.points[track_.points.size() - 2];
  bool passed = segment_ + 2 >= track_.points.size() && Dot(rear.position() - track_.points.back(), endDir) >= 0;
  if (legLeft_ <= kArrived || passed) {
    if (!leg.stop || std::fabs(speed) < kStill) {
      ++leg_;
      if (active()) Prepare(legs_[leg_]);
      return Step(pose, speed, stopAhead);
    }
    c.brake = 1;
    return c;
  }

  // Steering: the circle through the rear axle and the point ahead, tangent to the way the
  // car moves (its nose, or its tail when backing).
  const float v = std::fabs(speed);
  const float look = std::clamp(kLookMin + kLookPerMs * v, kLookMin, kLookMax);
  kb::Vector2 target = PointAt(at_ + look);
  kb::Vector2 travel = leg.reverse ? -pose.forward() : pose.forward();
  kb::Vector2 to = target - rear.position();
  float dist = std::max(to.Magnitude(), 0.5f);
  // Positive when the point lies to the right of the way travelled.
  float sinAlpha = Cross(to, travel) / dist;
  float curvature = 2 * sinAlpha / dist;
  if (leg.reverse) curvature = -curvature;
  float angle = std::atan(car_.wheelBase * curvature) / kb::kDeg2Rad;
  c.steer = std::clamp(angle / std::max(car_.Lock(v * kKmh), 1.f), -1.f, 1.f);

  // Speed: what the path ahead allows, held with the pedals. Slowing down to the way ahead,
  // the brakes are pressed as hard as that way slows (and harder the more the car is over).
  bool slowing = false;
  float wanted = SpeedLimit(at_, stopAhead, slowing);
  const float moving = leg.reverse ? -speed : speed;  // along the way wanted
  const float error = wanted - moving;
  if (wanted < 0.05f && legLeft_ < 1.f) {
    c.brake = 1;
  } else if (error > 0) {
    c.throttle = std::clamp(0.12f + 0.25f * error + 0.25f * wanted / (car_.topSpeed / kKmh), 0.f, 1.f);
  } else if (error < -0.3f || (slowing && error < 0)) {
    const float decel = (slowing ? braking : 0.f) + 1.5f * -error;
    c.brake = std::clamp(decel / std::max(car_.fullBrake, 1.f), 0.f, 1.f);
  }
  if (moving < -0.3f) {
    // Rolling the wrong way (just after a gear change): stop first.
    c.throttle = 0;
    c.brake = 1;
  }
  return c;
}

float PathTracker::pathLeft() const {
  if (!active()) return 0;
  float left = legLeft_;
  for (size_t i = leg_ + 1; i < legs_.size(); ++i)
    for (size_t k = 1; k < legs_[i].points.size(); ++k) left += kb::Vector2::Distance(legs_[i].points[k - 1], legs_[i].points[k]);
  return left;
}

std::vector<kb::Vector2> PathTracker::Ahead(float distance) const {
  std::vector<kb::Vector2> out;
  if (!active()) return out;
  const float total = track_.along.back();
  // The car's origin is half a wheelbase on from its rear axle.
  const float shift = car_.wheelBase / 2;
  for (float s = at_; s <= std::min(total, at_ + distance); s += 1.f) out.push_back(PointAt(s + shift));
  return out;
}

}  // namespace autopilot
