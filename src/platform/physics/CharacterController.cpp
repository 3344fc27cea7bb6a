/*
 * Turns the object by the steering, then moves it along its new heading unless a ray meets
 * something in the way. The position is written directly, so this ray alone stops the figure.
 */
#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/Physics.h"
#include "platform/scenefile/Registry.h"

namespace kb {

void CharacterController::Update() {
  const float dt = Time::deltaTime();
  const float steer = DrivingInput::steer();
  if (steer != 0) transform().Rotate({0, steer * turnSpeed * dt, 0});

  const float forward = DrivingInput::throttle() - DrivingInput::brake();
  speed = forward >= 0 ? forward * walkSpeed : forward * backSpeed;
  const float step = speed * dt;
  if (step == 0) return;
  const Vector3 heading = transform().forward() * (step > 0 ? 1.f : -1.f);
  const Vector3 eye = transform().position() + Vector3::Up() * probeHeight;
  // The ray covers the body's radius plus this frame's step: at 2.6 m/s and a dt of 0.02 the step
  // is 0.052, so it looks 0.402 ahead. When blocked, the whole step is dropped, not shortened.
  if (Physics::Raycast(eye, heading, radius + std::fabs(step))) {
    speed = 0;
    return;
  }
  transform().SetPosition(transform().position() + heading * std::fabs(step));
}

KB_REGISTER_COMPONENT(CharacterController) {
  r.Field("walkSpeed", &CharacterController::walkSpeed)
      .Field("backSpeed", &CharacterController::backSpeed)
      .Field("turnSpeed", &CharacterController::turnSpeed)
      .Field("radius", &CharacterController::radius)
      .Field("probeHeight", &CharacterController::probeHeight)
      .Field("speed", &CharacterController::speed);
}

}  // namespace kb
