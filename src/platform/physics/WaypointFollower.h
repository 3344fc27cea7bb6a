#pragma once
// A computer-driven car on an authored path: moves its object (and so its kinematic body)
// along the waypoints at `speed`, turning toward the next one; loops or stops at the end;
// can be paused and resumed. The waypoints are the children of `path`, in order, or else
// the objects of `waypoints`; the car starts on the first one.

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace kb {

class WaypointFollower : public Component {
 public:
  WaypointFollower();
  ~WaypointFollower() override;

  GameObject* path = nullptr;
  std::vector<GameObject*> waypoints;
  float speed = 8;  // m/s; a change applies at the next step
  bool loop = true;
  bool startPaused = false;
  float turnRate = 180;  // degrees per second

  void Pause();
  void Resume();
  bool paused() const;
  // Index of the waypoint it drives toward.
  int targetIndex() const;
  // True once a path that does not loop has reached its last waypoint.
  bool finished() const;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
