#include "platform/physics/PathFollower.h"

#include <cmath>

namespace kb {
namespace {

constexpr float kArrived = 1e-4f;

// Heading of a horizontal direction; the vertical part of a path never tilts the car.
bool HeadingOf(Vector3 direction, float& heading) {
  if (direction.x * direction.x + direction.z * direction.z < kArrived * kArrived) return false;
  heading = std::atan2(direction.x, direction.z) * kRad2Deg;
  return true;
}

}  // namespace

PathFollower::PathFollower(PathSettings settings) : settings_(std::move(settings)) {
  if (settings_.waypoints.empty()) return;
  position_ = settings_.waypoints.front();
  finished_ = settings_.waypoints.size() < 2;
  target_ = finished_ ? 0 : 1;
  // Start already facing along the path: the first frame must not swing the car round.
  for (std::size_t i = 1; i < settings_.waypoints.size(); ++i) {
    if (HeadingOf(settings_.waypoints[i] - position_, heading_)) break;
  }
  heading_ = std::fmod(heading_ + 360.f, 360.f);
}

std::size_t PathFollower::NextIndex(std::size_t index) const {
  return (index + 1) % settings_.waypoints.size();
}

float PathFollower::LoopLength() const {
  const auto& points = settings_.waypoints;
  float length = 0.f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    length += Vector3::Distance(points[i], points[NextIndex(i)]);
  }
  return length;
}

void PathFollower::Advance(float dt) {
  if (paused_ || finished_ || dt <= 0.f) return;
  Travel(settings_.speed * dt);
  TurnTowardTarget(dt);
}

void PathFollower::Travel(float distance) {
  if (distance <= 0.f) return;
  if (settings_.loop) {
    // Whole laps change nothing; dropping them keeps a long step (or a path whose points
    // all coincide) from looping here for ever.
    float lap = LoopLength();
    if (lap < kArrived) return;
    distance = std::fmod(distance, lap);
  }
  const auto& points = settings_.waypoints;
  std::size_t segments = points.size();  // a loop visits each point once per lap
  for (std::size_t step = 0; step <= segments && distance > 0.f; ++step) {
    Vector3 target = points[target_];
    float left = Vector3::Distance(position_, target);
    if (distance < left) {
      position_ = Vector3::MoveTowards(position_, target, distance);
      return;
    }
    position_ = target;
    distance -= left;
    if (!settings_.loop && target_ + 1 == points.size()) {
      finished_ = true;
      return;
    }
    target_ = NextIndex(target_);
  }
}

void PathFollower::TurnTowardTarget(float dt) {
  if (finished_) return;
  float wanted = heading_;
  if (!HeadingOf(settings_.waypoints[target_] - position_, wanted)) return;
  float delta = Mathf::DeltaAngle(heading_, wanted);
  float maxTurn = settings_.turnRate * dt;
  heading_ += std::clamp(delta, -maxTurn, maxTurn);
  heading_ = std::fmod(heading_ + 360.f, 360.f);
}

}  // namespace kb
