/*
 * Gathers a car's dimensions and handling from its collider, controller and vehicle, and derives
 * steering limits from them. Values whose component is absent keep the struct's defaults.
 */
#include "autopilot/CarShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Vehicle.h"

namespace autopilot {

namespace {
constexpr float kReferenceMass = 1200.f;
}

// Falls linearly from maxSteer at rest to steerAtTop at top speed, then stays there. With the
// defaults, 40 km/h of 80 gives 23.5 degrees; reversing counts by its magnitude.
float CarShape::Lock(float speedKmh) const {
  float t = std::clamp(std::fabs(speedKmh) / std::max(topSpeed, 1.f), 0.f, 1.f);
  return maxSteer + (steerAtTop - maxSteer) * t;
}

// Wheelbase over the tangent of the lock: 2.6 m at 35 degrees gives about 3.7 m. The 5 degree
// floor keeps the tangent away from zero.
float CarShape::TurnRadius() const { return wheelBase / std::tan(std::max(maxSteer, 5.f) * kb::kDeg2Rad); }

CarShape CarShape::Of(const kb::GameObject& car) {
  CarShape s;
  for (kb::BoxCollider* box : car.GetComponents<kb::BoxCollider>()) {
    // Triggers are not bodywork; the first solid box is taken as the body.
    if (box->isTrigger) continue;
    s.length = box->size.z;
    s.width = box->size.x;
    s.bodyAhead = box->center.z;
    break;
  }
  if (const auto* controller = car.GetComponent<kb::CarController>()) {
    s.wheelBase = controller->wheelBase;
    s.maxSteer = controller->maxSteerAngle;
    s.topSpeed = controller->maxSpeed;
    s.topReverse = controller->maxReverseSpeed;
    s.steerAtTop = std::min(s.maxSteer, s.steerAtTop);
    // The controller's forces are those of a car of the reference mass, whatever the body's.
    s.fullBrake = controller->brakeForce / kReferenceMass;
    if (const kb::Vehicle* vehicle = controller->vehicle()) {
      s.steerAtTop = vehicle->Settings().steerAngleAtTopSpeed;
      s.steerRate = vehicle->Settings().steerRate;
    }
  }
  return s;
}

}  // namespace autopilot
