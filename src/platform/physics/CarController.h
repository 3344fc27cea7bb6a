#pragma once
// The player's car: a raycast vehicle on the object's Rigidbody (its solid colliders are the
// chassis), driven by DrivingInput (or by the input fields, when `useDrivingInput` is off)
// while `canControl` is set; while it is off no input acts and the car is braked.
// Speeds are km/h. Forces are those of a 1200 kg car and scale with the body's mass, so a
// car drives the same whatever mass its scene gives it.
//
// `currentSpeed` reads the signed speed along the car's forward axis after the last step;
// writing it (or SetCurrentSpeed) sets the car moving at that speed (0 stops it dead).

#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Rigidbody;
class Vehicle;

class CarController : public Component {
 public:
  CarController();
  ~CarController() override;

  bool canControl = true;
  float maxSpeed = 80;         // km/h forward
  float maxReverseSpeed = 20;  // km/h
  float maxSteerAngle = 35;    // degrees at rest; narrows with speed
  float motorForce = 5000;     // newtons
  float brakeForce = 9000;     // newtons
  // Wheel layout relative to the object's origin.
  float wheelBase = 2.6f;
  float trackWidth = 1.6f;
  float wheelHeight = 0;
  float wheelRadius = 0.35f;

  bool useDrivingInput = true;
  // The inputs acting on the car: read from DrivingInput each step, or set by the game.
  float throttleInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  bool reverseGear = false;
  float currentSpeed = 0;

  void SetCurrentSpeed(float kmh);
  void SetCanControl(bool on) { canControl = on; }
  bool GetReverseGear() const { return reverseGear; }
  void SetReverseGear(bool reverse) { reverseGear = reverse; }
  // Named for the gear buttons: forward and reverse.
  void SelectDrive() { reverseGear = false; }
  void SelectReverse() { reverseGear = true; }
  Rigidbody* body() const;
  // The vehicle, once the car has had its first frame (nullptr without a Rigidbody).
  Vehicle* vehicle() const;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void EnsureVehicle();
  void TakeWrites();
};

}  // namespace kb
