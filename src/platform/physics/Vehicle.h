#pragma once
// The player car's drive: a raycast vehicle on a dynamic body of a PhysicsWorld.
// Speeds are in km/h throughout, as the HUD shows them.
//
// The handle must not outlive its world's interest in it: removing the chassis body or
// destroying the world detaches the vehicle, after which it ignores every call.

#include <array>
#include <memory>

#include "platform/physics/PhysicsTypes.h"

namespace kb {

class PhysicsWorld;

struct WheelSettings {
  Vector3 connection;  // where the suspension meets the chassis, relative to the body's origin
  bool steered = false;
  bool driven = false;
};

struct VehicleSettings {
  // The chassis box sits above the body's origin, which is the centre of mass: a low
  // centre of mass is what keeps the car on its wheels in a turn.
  Vector3 chassisHalfExtents{0.9f, 0.45f, 2.1f};
  Vector3 chassisCenter{0.f, 0.35f, 0.f};
  float chassisMass = 1200.f;

  // Front left, front right, rear left, rear right; front wheels steer, rear wheels drive.
  std::array<WheelSettings, 4> wheels{{{{-0.8f, 0.f, 1.3f}, true, false},
                                       {{0.8f, 0.f, 1.3f}, true, false},
                                       {{-0.8f, 0.f, -1.3f}, false, true},
                                       {{0.8f, 0.f, -1.3f}, false, true}}};
  float wheelRadius = 0.35f;
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.25f;
  // Per unit of chassis mass, as the raycast vehicle counts them.
  float suspensionStiffness = 30.f;
  float suspensionCompression = 4.4f;
  float suspensionRelaxation = 5.5f;
  float frictionSlip = 1.5f;
  // How much of the tyres' side force rolls the body (0 none, 1 all).
  float rollInfluence = 0.1f;

  float maxMotorForce = 5000.f;  // newtons, shared by the driven wheels
  float brakeForce = 9000.f;     // newtons, shared by all wheels
  float maxSteerAngle = 35.f;    // degrees, at rest
  float steerAngleAtTopSpeed = 12.f;  // degrees; the lock narrows with speed
  float steerRate = 150.f;            // degrees per second the wheels turn
  float topSpeedForward = 80.f;       // km/h
  float topSpeedReverse = 20.f;       // km/h
  // Below this speed with no throttle the brakes hold the car, so it neither creeps nor rolls.
  float holdSpeed = 1.f;  // km/h
};

enum class Gear { Forward, Reverse };

struct WheelPose {
  Vector3 position;
  Quaternion rotation;
  bool inContact = false;
};

class Vehicle {
 public:
  Vehicle(PhysicsWorld& world, BodyId chassis, const VehicleSettings& settings = {});
  ~Vehicle();
  Vehicle(const Vehicle&) = delete;
  Vehicle& operator=(const Vehicle&) = delete;

  // A dynamic body description with the settings' chassis box and mass.
  static BodyDesc ChassisBody(const VehicleSettings& settings, Vector3 position,
                              Quaternion rotation = {}, void* user = nullptr);

  BodyId Chassis() const;
  bool IsAttached() const;
  const VehicleSettings& Settings() const;

  void SetThrottle(float throttle);  // 0..1
  void SetBrake(float brake);        // 0..1
  void SetSteer(float steer);        // -1 full left .. 1 full right
  void SetGear(Gear gear);
  void SetHandBrake(bool on);
  // While off, inputs are kept but have no effect and the car is braked.
  void SetControl(bool on);

  float Throttle() const;
  float Brake() const;
  float Steer() const;
  Gear CurrentGear() const;
  bool HandBrake() const;
  bool HasControl() const;

  // Signed speed along the car's forward axis: negative while rolling backward.
  float SpeedKmh() const;
  // Sets the car moving along its forward axis at this speed at once (0 stops it);
  // the vertical velocity and the spin are kept.
  void SetSpeedKmh(float speed);

  float SteerAngle() const;  // degrees the steered wheels are turned now
  int WheelCount() const;
  WheelPose Wheel(int index) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
