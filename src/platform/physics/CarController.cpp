/*
 * Keeps a Vehicle on the object's Rigidbody, passes it the controls each fixed step and reads its
 * speed back each frame. A fixed step first makes sure the vehicle still sits on the current
 * physics body, then applies a speed written from outside, then sends the inputs. currentSpeed
 * serves both directions: Impl remembers the value the car last handled, and a difference from it
 * marks an outside write.
 */
#include "platform/physics/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Vehicle.h"
#include "platform/scenefile/Registry.h"

namespace kb {

namespace {
constexpr float kReferenceMass = 1200.f;
}

struct CarController::Impl {
  std::unique_ptr<Vehicle> vehicle;
  PhysicsWorld* world = nullptr;
  float speedSeen = 0;  // currentSpeed as last written by the car itself
  unsigned gearChangesSeen = 0;
  bool warned = false;
};

CarController::CarController() : impl_(std::make_unique<Impl>()) {}
CarController::~CarController() = default;

Rigidbody* CarController::body() const { return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr; }

Vehicle* CarController::vehicle() const { return impl_->vehicle.get(); }

void CarController::SetCurrentSpeed(float kmh) {
  // Takes the write in at once, so an existing vehicle changes speed before the next Update or
  // fixed step.
  currentSpeed = kmh;
  TakeWrites();
}

void CarController::Start() {
  // Gear requests counted before this car started are not meant for it. Starting from the present
  // count keeps the reverseGear value set in the scene.
  impl_->gearChangesSeen = DrivingInput::gearChanges();
  EnsureVehicle();
}

void CarController::EnsureVehicle() {
  PhysicsSystem* system = PhysicsSystem::Current();
  Rigidbody* rb = body();
  if (!system || !rb) {
    if (!impl_->warned) Log::Error("CarController on \"", gameObject()->Path(), "\" needs a Rigidbody and the physics");
    impl_->warned = true;
    return;
  }
  // The flush comes before the body id is read, because the id decides below whether the vehicle
  // is kept or rebuilt.
  system->Flush();
  BodyId chassis = rb->body();
  // This is the usual way out, as the method runs every fixed step. A detached vehicle or a
  // different chassis id leads to a rebuild.
  if (impl_->vehicle && impl_->vehicle->IsAttached() && impl_->vehicle->Chassis() == chassis) return;
  impl_->vehicle.reset();
  if (!chassis) return;  // the object is inactive; the car comes back with it
  VehicleSettings s;
  // A mass of 1800 gives a scale of 1.5, so a motorForce of 5000 becomes 7500 and the acceleration
  // matches that of the reference car. The lower limit of 1 keeps a zero mass from cancelling all
  // force.
  float scale = std::max(rb->mass, 1.f) / kReferenceMass;
  float x = trackWidth * 0.5f, z = wheelBase * 0.5f;
  s.wheels = {{{{-x, wheelHeight, z}, true, false},
               {{x, wheelHeight, z}, true, false},
               {{-x, wheelHeight, -z}, false, true},
               {{x, wheelHeight, -z}, false, true}}};
  s.wheelRadius = wheelRadius;
  s.maxMotorForce = motorForce * scale;
  s.brakeForce = brakeForce * scale;
  s.maxSteerAngle = maxSteerAngle;
  // Keeps the angle at top speed from exceeding the angle at rest when maxSteerAngle is set small.
  s.steerAngleAtTopSpeed = std::min(maxSteerAngle, s.steerAngleAtTopSpeed);
  s.topSpeedForward = maxSpeed;
  s.topSpeedReverse = maxReverseSpeed;
  impl_->world = &system->world();
  impl_->vehicle = std::make_unique<Vehicle>(*impl_->world, chassis, s);
}

void CarController::TakeWrites() {
  // An exact float comparison is enough, since speedSeen is a plain copy. Writing the value
  // already held does not count as a write.
  if (currentSpeed != impl_->speedSeen) {
    if (impl_->vehicle) impl_->vehicle->SetSpeedKmh(currentSpeed);
    impl_->speedSeen = currentSpeed;
  }
}

void CarController::FixedUpdate() {
  EnsureVehicle();
  Vehicle* v = impl_->vehicle.get();
  if (!v) return;
  TakeWrites();
  if (useDrivingInput) {
    throttleInput = DrivingInput::throttle();
    brakeInput = DrivingInput::brake();
    steerInput = DrivingInput::steer();
    unsigned changes = DrivingInput::gearChanges();
    // A gear request made while the player has no control is dropped, not saved for later.
    if (changes != impl_->gearChangesSeen && canControl) reverseGear = DrivingInput::reverse();
    impl_->gearChangesSeen = changes;
  }
  v->SetControl(canControl);
  v->SetThrottle(throttleInput);
  v->SetBrake(brakeInput);
  v->SetSteer(steerInput);
  v->SetGear(reverseGear ? Gear::Reverse : Gear::Forward);
}

void CarController::Update() {
  // Outside writes must be taken in before the measured speed replaces them, or a value set since
  // the last fixed step would be lost. Copying the reading to speedSeen keeps it from passing for
  // a command later.
  TakeWrites();
  if (impl_->vehicle) {
    currentSpeed = impl_->vehicle->SpeedKmh();
    impl_->speedSeen = currentSpeed;
  }
}

void CarController::OnDestroy() { impl_->vehicle.reset(); }

KB_REGISTER_COMPONENT(CarController) {
  r.Field("canControl", &CarController::canControl)
      .Field("maxSpeed", &CarController::maxSpeed)
      .Field("maxReverseSpeed", &CarController::maxReverseSpeed)
      .Field("maxSteerAngle", &CarController::maxSteerAngle)
      .Field("motorForce", &CarController::motorForce)
      .Field("brakeForce", &CarController::brakeForce)
      .Field("wheelBase", &CarController::wheelBase)
      .Field("trackWidth", &CarController::trackWidth)
      .Field("wheelHeight", &CarController::wheelHeight)
      .Field("wheelRadius", &CarController::wheelRadius)
      .Field("useDrivingInput", &CarController::useDrivingInput)
      .Field("throttleInput", &CarController::throttleInput)
      .Field("brakeInput", &CarController::brakeInput)
      .Field("steerInput", &CarController::steerInput)
      .Field("reverseGear", &CarController::reverseGear)
      .Field("currentSpeed", &CarController::currentSpeed)
      .Operation("SelectDrive", &CarController::SelectDrive)
      .Operation("SelectReverse", &CarController::SelectReverse)
      .Operation("SetCurrentSpeed", &CarController::SetCurrentSpeed)
      .Operation("SetCanControl", &CarController::SetCanControl);
}

}  // namespace kb
