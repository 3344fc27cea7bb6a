/*
 * Moves an object along a list of waypoints at a fixed time step. Start gathers the points and
 * settings into a PathFollower and places the object at its initial pose; each FixedUpdate then
 * advances the follower and copies its pose to the transform. Pausing works before Start too,
 * through a flag that Start reads.
 */
#include "platform/physics/WaypointFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenefile/Registry.h"

namespace kb {

struct WaypointFollower::Impl {
  PathFollower follower;
  bool pauseRequested = false;  // Pause before the first frame is kept for it
  bool started = false;
};

WaypointFollower::WaypointFollower() : impl_(std::make_unique<Impl>()) {}
WaypointFollower::~WaypointFollower() = default;

void WaypointFollower::Start() {
  PathSettings settings;
  // A path object takes precedence: its children are the waypoints, in order, and the list is not
  // read.
  if (path) {
    for (auto& child : path->children()) settings.waypoints.push_back(child->transform().position());
  } else {
    for (GameObject* g : waypoints)
      if (g) settings.waypoints.push_back(g->transform().position());
  }
  if (settings.waypoints.empty()) Log::Warning("WaypointFollower on \"", gameObject()->Path(), "\" has no waypoints");
  // Loop and turn rate are copied here once, so later changes to those fields do not reach the
  // follower. Speed is handed over again at each step.
  settings.speed = speed;
  settings.loop = loop;
  settings.turnRate = turnRate;
  bool pause = startPaused || impl_->pauseRequested;
  impl_->follower = PathFollower(std::move(settings));
  // Must follow the assignment above, which replaces the whole follower and any pause state in it.
  if (pause) impl_->follower.Pause();
  impl_->started = true;
  // Traffic is driven, never pushed around.
  Rigidbody* rb = gameObject()->GetComponent<Rigidbody>();
  // Set before the jump below. A kinematic body follows its object, so the transform writes in
  // FixedUpdate carry it along.
  if (rb) rb->isKinematic = true;
  if (!impl_->follower.Settings().waypoints.empty()) {
    // A jump to the start, not a drive there: nothing on the way is shoved.
    if (rb) {
      rb->MovePose(impl_->follower.Position(), impl_->follower.Rotation());
    } else {
      transform().SetPosition(impl_->follower.Position());
      transform().SetRotation(impl_->follower.Rotation());
    }
  }
}

void WaypointFollower::FixedUpdate() {
  PathFollower& f = impl_->follower;
  // While paused, finished or without waypoints, the transform is left untouched.
  if (f.Settings().waypoints.empty() || f.IsPaused() || f.IsFinished()) return;
  f.SetSpeed(speed);
  f.Advance(Time::fixedDeltaTime());
  transform().SetPosition(f.Position());
  transform().SetRotation(f.Rotation());
}

void WaypointFollower::Pause() {
  impl_->pauseRequested = true;
  if (impl_->started) impl_->follower.Pause();
}

void WaypointFollower::Resume() {
  impl_->pauseRequested = false;
  if (impl_->started) impl_->follower.Resume();
}

bool WaypointFollower::paused() const {
  // Before Start the follower has no settings yet, so the answer is what Start would decide.
  return impl_->started ? impl_->follower.IsPaused() : (startPaused || impl_->pauseRequested);
}

int WaypointFollower::targetIndex() const { return static_cast<int>(impl_->follower.TargetIndex()); }

bool WaypointFollower::finished() const { return impl_->started && impl_->follower.IsFinished(); }

KB_REGISTER_COMPONENT(WaypointFollower) {
  r.Field("path", &WaypointFollower::path)
      .Field("waypoints", &WaypointFollower::waypoints)
      .Field("speed", &WaypointFollower::speed)
      .Field("loop", &WaypointFollower::loop)
      .Field("startPaused", &WaypointFollower::startPaused)
      .Field("turnRate", &WaypointFollower::turnRate)
      .Operation("Pause", &WaypointFollower::Pause)
      .Operation("Resume", &WaypointFollower::Resume);
}

}  // namespace kb
