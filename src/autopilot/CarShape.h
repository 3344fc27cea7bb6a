#pragma once
// What the autopilot must know of the car it drives: the body it must keep clear of things,
// where its wheels are and how far they turn, how fast it goes. Read off the car itself, so
// every car of the garage is driven by its own handling.

namespace kb {
class GameObject;
}

namespace autopilot {

struct CarShape {
  float length = 4.2f;
  float width = 1.8f;
  float bodyAhead = 0;     // the middle of the body, ahead of the car's origin
  float wheelBase = 2.6f;  // the axles stand half of it either side of the origin
  float maxSteer = 35;     // degrees, at rest
  float steerAtTop = 12;   // degrees, at top speed
  float topSpeed = 80;     // km/h
  float topReverse = 20;   // km/h
  float steerRate = 150;   // degrees a second the wheels turn
  float fullBrake = 7.5f;  // m/s^2 the brakes slow the car with, pressed all the way

  // The steering lock at this speed (km/h), in degrees.
  float Lock(float speedKmh) const;
  // The tightest turn the car can take slowly, measured at its rear axle, in metres.
  float TurnRadius() const;
  float rearAxle() const { return -wheelBase / 2; }

  static CarShape Of(const kb::GameObject& car);
};

}  // namespace autopilot
