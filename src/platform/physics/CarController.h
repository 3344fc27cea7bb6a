#pragma once
// The player's car: a raycast vehicle on the object's Rigidbody, driven by DrivingInput
// while `canControl` is set. Speeds are km/h.

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Rigidbody;

class CarController : public Component {
 public:
  bool canControl = true;
  float maxSpeed = 80;        // km/h forward
  float maxReverseSpeed = 20;  // km/h
  float maxSteerAngle = 35;    // degrees
  float motorForce = 2500;
  float brakeForce = 4000;

  // Signed speed along the car's forward axis, km/h (negative when rolling back).
  float currentSpeed() const;
  // Sets the speed along the car's forward axis (0 stops it dead).
  void SetCurrentSpeed(float kmh);
  bool reverseGear() const;
  void SetReverseGear(bool reverse);
  Rigidbody* body() const;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Impl;
  Impl* impl_ = nullptr;
};

}  // namespace kb
