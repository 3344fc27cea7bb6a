#include "autopilot/LightWatch.h"

#include <algorithm>
#include <cmath>

#include "missions/TrafficSignalController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace autopilot {

namespace {

constexpr int kRed = 1;
// A light stands across one lane; without a zone to say how wide, a lane of this half width.
constexpr float kLaneHalf = 2.5f;
// The car stops with its nose this far short of the line.
constexpr float kShort = 1.f;
// A light facing within this of the way the car drives is the car's own.
constexpr float kFacing = 0.5f;
// Braking the car counts on to stop for a light turning red, m/s^2, and the margin it keeps
// on a light's last green seconds.
constexpr float kStopBraking = 4.f;
constexpr float kGreenMargin = 1.f;
constexpr float kSlowest = 2.f;  // m/s

// Whether running the light's red fails the attempt: a fail zone under its stop line.
bool Penalised(const TrafficSignalController& light) {
  if (!light._goCrossLIne) return false;
  std::vector<const kb::GameObject*> todo{light._goCrossLIne};
  while (!todo.empty()) {
    const kb::GameObject* g = todo.back();
    todo.pop_back();
    if (g->CompareTag("LevelFailCollider")) return true;
    for (auto& c : g->children()) todo.push_back(c.get());
  }
  return false;
}

float HalfWidth(const TrafficSignalController& light) {
  for (auto& child : light.gameObject()->children())
    if (child->CompareTag("SignalTrigger"))
      if (const auto* box = child->GetComponent<kb::BoxCollider>()) return box->size.x / 2;
  return kLaneHalf;
}

// Where (as a distance along `ahead`) the way crosses the segment a-b, or infinity.
float Crossing(const std::vector<kb::Vector2>& ahead, kb::Vector2 a, kb::Vector2 b, kb::Vector2 facing) {
  float along = 0;
  for (size_t i = 1; i < ahead.size(); ++i) {
    kb::Vector2 p = ahead[i - 1], q = ahead[i];
    kb::Vector2 d = q - p, e = b - a;
    const float length = d.Magnitude();
    const float den = Cross(d, e);
    if (std::fabs(den) > 1e-6f && length > 0 && Dot(d, facing) / length > kFacing) {
      const float t = Cross(a - p, e) / den;
      const float u = Cross(a - p, d) / den;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return along + t * length;
    }
    along += length;
  }
  return std::numeric_limits<float>::infinity();
}

}  // namespace

void LightWatch::Look(float now) {
  std::vector<Light> seen;
  for (TrafficSignalController* c : kb::Engine::Get().FindObjectsOfType<TrafficSignalController>()) {
    auto it = std::find_if(lights_.begin(), lights_.end(), [c](const Light& l) { return l.controller == c; });
    // Every light switches at the map's first frame and then once a phase: one first seen
    // switched last at the latest whole phase.
    const float period = std::max(c->miLightTimer, 0.1f);
    Light l = it != lights_.end() ? *it : Light{c, c->Mypos, std::floor(now / period) * period, Penalised(*c)};
    if (l.phase != c->Mypos) l.phase = c->Mypos, l.changed = now;
    seen.push_back(l);
  }
  lights_ = std::move(seen);
}

float LightWatch::ClearAhead(const std::vector<kb::Vector2>& ahead, float speed, float front, float length,
                             float now, bool urgent) const {
  float clear = std::numeric_limits<float>::infinity();
  if (ahead.size() < 2) return clear;
  for (const Light& l : lights_) {
    const TrafficSignalController& c = *l.controller;
    if (c.eSignalTypeState.eSignalType == Signals::Yellow || (urgent && !l.penalty)) continue;
    const Pose pose = PoseOf(*c.gameObject());
    const float half = HalfWidth(c);
    const float line = Crossing(ahead, pose.position() - pose.right() * half, pose.position() + pose.right() * half,
                                pose.forward());
    // The line behind the car's nose is passed: the junction is cleared, not stopped in.
    if (!std::isfinite(line) || line < front) continue;
    const float stopAt = line - front - kShort;
    bool stop = c.Mypos == kRed;
    if (!stop) {
      // Green: will it still be when the car is over the line? If not, stop while it can.
      const float left = c.miLightTimer - (now - l.changed);
      const float over = (line + length) / std::max(speed, kSlowest);
      const bool canStop = speed * speed / (2 * kStopBraking) < stopAt;
      stop = left < over + kGreenMargin && canStop;
    }
    if (stop) clear = std::min(clear, std::max(stopAt, 0.f));
  }
  return clear;
}

}  // namespace autopilot
