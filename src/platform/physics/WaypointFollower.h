#pragma once
// A computer-driven car on an authored path: moves its kinematic body along the waypoints
// (the children of `path`, in order) at `speed`, turning toward the next one; loops or
// stops at the end; can be paused and resumed.

#include <memory>

#include "platform/core/Component.h"

namespace kb {

class WaypointFollower : public Component {
 public:
  GameObject* path = nullptr;
  float speed = 8;  // m/s
  bool loop = true;
  bool startPaused = false;
  float turnRate = 180;  // degrees per second

  void Pause();
  void Resume();
  bool paused() const;
  // Index of the waypoint it drives toward.
  int targetIndex() const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kb
