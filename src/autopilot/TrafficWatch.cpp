#include "autopilot/TrafficWatch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace autopilot {

namespace {

// A traffic car's body, seen from above, with some room round it.
constexpr float kHalfWidth = 0.9f + 0.5f;
constexpr float kHalfLength = 2.1f + 0.6f;
// Traffic is foreseen this far ahead, seconds, at these steps.
constexpr float kForesee = 3.f;
constexpr float kStep = 0.25f;
// The car's own arrival at a point is uncertain by this much, seconds, either way.
constexpr float kSlack = 1.5f;
constexpr float kSlowest = 2.f;  // m/s the car counts on reaching a point with

}  // namespace

void TrafficWatch::Look(float dt) {
  for (auto& [car, seen] : cars_) seen.fresh = false;
  for (kb::GameObject* g : kb::GameObject::FindGameObjectsWithTag("AICARS")) {
    Pose pose = PoseOf(*g);
    auto it = cars_.find(g);
    if (it == cars_.end()) {
      cars_[g] = {pose.position(), {0, 0}, pose.heading, true};
      continue;
    }
    Seen& s = it->second;
    if (dt > 0) {
      kb::Vector2 v = (pose.position() - s.position) / dt;
      // A jump (a car put back at its start) is no speed; the first speed seen is taken whole.
      if (v.Magnitude() < 40.f) s.velocity = s.timed ? s.velocity * 0.5f + v * 0.5f : v;
      s.timed = true;
    }
    s.position = pose.position();
    s.heading = pose.heading;
    s.fresh = true;
  }
  for (auto it = cars_.begin(); it != cars_.end();) it = it->second.fresh ? std::next(it) : cars_.erase(it);
}

float TrafficWatch::ClearAhead(const std::vector<kb::Vector2>& ahead, float speed, float carLength,
                               const kb::GameObject* ignore) const {
  if (ahead.size() < 2) return std::numeric_limits<float>::infinity();
  const float reach = std::max(speed, kSlowest);
  float clear = std::numeric_limits<float>::infinity();
  kb::Vector2 way = ahead[std::min<size_t>(3, ahead.size() - 1)] - ahead[0];
  way = way / std::max(way.Magnitude(), 1e-3f);
  for (const auto& [car, seen] : cars_) {
    if (car == ignore) continue;
    // A car coming up behind in the same direction is not in the way (it is its to keep back).
    if (Dot(seen.position - ahead[0], way) < -1.f && Dot(seen.velocity, way) > 0) continue;
    // Only cars near the way ahead matter.
    bool near = false;
    for (size_t i = 0; i < ahead.size() && !near; i += 4)
      near = kb::Vector2::Distance(ahead[i], seen.position) < 30.f;
    if (!near) continue;
    Box2 body;
    body.half = {kHalfWidth + 0.9f, kHalfLength};
    body.heading = seen.heading;
    float along = 0;
    for (size_t i = 1; i < ahead.size() && along < clear; ++i) {
      along += kb::Vector2::Distance(ahead[i - 1], ahead[i]);
      const float arrive = along / reach;
      // Where the traffic car will be around the time the car gets there.
      for (float t = std::max(0.f, arrive - kSlack); t <= std::min(kForesee, arrive + kSlack); t += kStep) {
        body.centre = seen.position + seen.velocity * t;
        if (body.Contains(ahead[i])) {
          clear = std::min(clear, std::max(0.f, along - carLength / 2 - gap));
          break;
        }
      }
      if (arrive - kSlack > kForesee) {
        // Beyond what is foreseen: only where it stands now.
        body.centre = seen.position;
        if (body.Contains(ahead[i])) clear = std::min(clear, std::max(0.f, along - carLength / 2 - gap));
      }
    }
  }
  return clear;
}

}  // namespace autopilot
