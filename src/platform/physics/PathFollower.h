#pragma once
// Moves a point along a chain of waypoints at a set speed; the traffic cars' kinematic
// bodies are placed from it every physics step. Pure maths: no world, no bodies.
//
// The position runs exactly on the segments, so a car never leaves its road; the heading
// (about the vertical axis only) turns toward the segment ahead at a limited rate, so a
// car swings round a corner instead of snapping to the new direction.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

struct PathSettings {
  std::vector<Vector3> waypoints;
  float speed = 5.f;        // metres per second
  bool loop = true;         // after the last waypoint drive on to the first; else stop there
  float turnRate = 90.f;    // degrees per second
};

class PathFollower {
 public:
  PathFollower() = default;
  explicit PathFollower(PathSettings settings);

  void Advance(float dt);
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  bool IsPaused() const { return paused_; }
  // A path that does not loop is finished once it stands on its last waypoint.
  bool IsFinished() const { return finished_; }

  void SetSpeed(float metresPerSecond) { settings_.speed = metresPerSecond; }
  float Speed() const { return settings_.speed; }
  const PathSettings& Settings() const { return settings_; }

  Vector3 Position() const { return position_; }
  float Heading() const { return heading_; }  // degrees, 0 faces +z, 90 faces +x
  Quaternion Rotation() const { return Quaternion::Euler(0.f, heading_, 0.f); }
  // The waypoint being driven toward.
  std::size_t TargetIndex() const { return target_; }

 private:
  std::size_t NextIndex(std::size_t index) const;
  float LoopLength() const;
  void Travel(float distance);
  void TurnTowardTarget(float dt);

  PathSettings settings_;
  Vector3 position_;
  float heading_ = 0.f;
  std::size_t target_ = 0;
  bool paused_ = false;
  bool finished_ = true;
};

}  // namespace kb
