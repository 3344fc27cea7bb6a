#pragma once
// Drives a car along a path with the driver's controls: steers for a point a little ahead on
// the path (pure pursuit, from the rear axle), keeps a speed the path allows (slower into
// bends, to rest at the end of a leg or before something in the way) and changes gear
// between legs.

#include <limits>
#include <vector>

#include "autopilot/CarShape.h"
#include "autopilot/Geometry.h"
#include "autopilot/Manoeuvre.h"

namespace autopilot {

struct DriveCommand {
  float throttle = 0;
  float brake = 0;
  float steer = 0;  // -1 full left .. 1 full right
  bool reverse = false;
};

class PathTracker {
 public:
  explicit PathTracker(const CarShape& car) : car_(car) {}

  // The speed on open road, km/h; bends and stops slow the car below it.
  float cruise = 50;
  float lateralGrip = 3.2f;  // m/s^2 the car may turn with
  float braking = 3.5f;      // m/s^2 the car slows with for what lies ahead

  void Follow(std::vector<Leg> legs);
  void Clear() { legs_.clear(); }
  bool active() const { return leg_ < legs_.size(); }
  const Leg* leg() const { return active() ? &legs_[leg_] : nullptr; }
  // Gone along the whole path and, where the last leg stops, at rest.
  bool done() const { return !legs_.empty() && !active(); }

  // One control step for the car's origin at `pose`, moving at `speed` m/s along its nose
  // (negative backing). `stopAhead` is how far along the path the car must stand still
  // before (something in the way), infinity for nothing.
  DriveCommand Step(const Pose& pose, float speed, float stopAhead = std::numeric_limits<float>::infinity());

  // How far the car's origin is from the path, metres.
  float offPath() const { return offPath_; }
  // The distance along the path still to go on this leg, and on the whole path.
  float legLeft() const { return legLeft_; }
  float pathLeft() const;
  // Points of the path ahead of the car, about a metre apart, up to `distance` metres on.
  std::vector<kb::Vector2> Ahead(float distance) const;

 private:
  struct Track {
    std::vector<kb::Vector2> points;  // the rear axle's way
    std::vector<float> along;         // distance from the first point to each
    std::vector<float> bend;          // curvature at each point
  };
  void Prepare(const Leg& leg);
  float Project(kb::Vector2 p);
  kb::Vector2 PointAt(float s) const;
  // The speed wanted here; `slowing` when it is what lies ahead that holds it down.
  float SpeedLimit(float s, float stopAhead, bool& slowing) const;

  CarShape car_;
  std::vector<Leg> legs_;
  size_t leg_ = 0;
  Track track_;
  size_t segment_ = 0;
  float at_ = 0;
  float offPath_ = 0;
  float legLeft_ = 0;
};

}  // namespace autopilot
