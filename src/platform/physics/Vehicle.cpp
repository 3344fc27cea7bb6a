#include "platform/physics/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace kb {
namespace {

constexpr float kMsToKmh = 3.6f;
// With no throttle and no brake the car still slows a little, as a real one does.
constexpr float kCoastBrake = 0.04f;
// At parking pace the car slows harder when the pedal is let go (as a real one does in
// gear), so letting go is how a player stops it on a mark: it halts in half a metre or so.
constexpr float kParkingCoastBrake = 0.3f;
constexpr float kParkingSpeed = 10.f;  // km/h

float CoastBrake(float speedKmh) {
  float t = std::clamp(1.f - std::fabs(speedKmh) / kParkingSpeed, 0.f, 1.f);
  return kCoastBrake + (kParkingCoastBrake - kCoastBrake) * t;
}

// Casts the wheel rays through the world's own filter: never the chassis itself, never a
// trigger volume (a parking zone must not lift the car), only layers the chassis meets.
class ChassisRaycaster : public btVehicleRaycaster {
 public:
  explicit ChassisRaycaster(Vehicle::Impl& owner) : owner_(owner) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  Vehicle::Impl& owner_;
};

}  // namespace

struct Vehicle::Impl : VehicleLink {
  Impl(PhysicsWorld::Impl& worldImpl, Body& body, const VehicleSettings& config);

  PhysicsWorld::Impl* world = nullptr;
  Body* chassis = nullptr;
  BodyId chassisId;
  VehicleSettings settings;
  btRaycastVehicle::btVehicleTuning tuning;
  ChassisRaycaster raycaster{*this};
  std::unique_ptr<btRaycastVehicle> vehicle;

  float throttle = 0.f;
  float brake = 0.f;
  float steer = 0.f;
  Gear gear = Gear::Forward;
  bool handBrake = false;
  bool control = true;
  float steerAngle = 0.f;

  void PreStep(float dt) override;
  void Detach() override {
    world = nullptr;
    chassis = nullptr;
  }

  void AddWheels();
  float SteerLock(float speedKmh) const;
  void DriveWheels(float engine, float brakeAll, float brakeRear, float dt);
  Vector3 Forward() const;
  float SpeedKmh() const;
};

void* ChassisRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
  if (!owner_.world || !owner_.chassis) return nullptr;
  std::uint32_t mask = owner_.world->layerMasks[owner_.chassis->layer];
  auto hit = owner_.world->CastRay(from, to, mask, owner_.chassis->rigid.get());
  if (!hit) return nullptr;
  Body* ground = owner_.world->Find(hit->body);
  result.m_hitPointInWorld = ToBt(hit->point);
  result.m_hitNormalInWorld = ToBt(hit->normal);
  result.m_distFraction = hit->distance / (to - from).length();
  return ground->rigid.get();
}

Vehicle::Impl::Impl(PhysicsWorld::Impl& worldImpl, Body& body, const VehicleSettings& config)
    : world(&worldImpl), chassis(&body), chassisId(body.id), settings(config) {
  tuning.m_suspensionStiffness = settings.suspensionStiffness;
  tuning.m_suspensionCompression = settings.suspensionCompression;
  tuning.m_suspensionDamping = settings.suspensionRelaxation;
  tuning.m_frictionSlip = settings.frictionSlip;
  tuning.m_maxSuspensionTravelCm = settings.suspensionTravel * 100.f;
  // Bullet's default cap (6000 N) is about what one wheel of a loaded car carries at rest.
  tuning.m_maxSuspensionForce = std::max(body.mass, 1.f) * 9.81f * 4.f;
  vehicle = std::make_unique<btRaycastVehicle>(tuning, body.rigid.get(), &raycaster);
  vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
  AddWheels();
}

void Vehicle::Impl::AddWheels() {
  const btVector3 down(0, -1, 0);
  const btVector3 axle(-1, 0, 0);  // so that up x axle is forward (+z)
  for (const WheelSettings& wheel : settings.wheels) {
    btWheelInfo& info = vehicle->addWheel(ToBt(wheel.connection), down, axle,
                                          settings.suspensionRestLength, settings.wheelRadius,
                                          tuning, wheel.steered);
    info.m_suspensionStiffness = settings.suspensionStiffness;
    info.m_wheelsDampingCompression = settings.suspensionCompression;
    info.m_wheelsDampingRelaxation = settings.suspensionRelaxation;
    info.m_frictionSlip = settings.frictionSlip;
    info.m_rollInfluence = settings.rollInfluence;
  }
  vehicle->resetSuspension();
}

float Vehicle::Impl::SteerLock(float speedKmh) const {
  float top = std::max(settings.topSpeedForward, 1.f);
  float t = std::clamp(std::fabs(speedKmh) / top, 0.f, 1.f);
  return settings.maxSteerAngle + (settings.steerAngleAtTopSpeed - settings.maxSteerAngle) * t;
}

Vector3 Vehicle::Impl::Forward() const {
  return FromBt(chassis->rigid->getWorldTransform().getBasis().getColumn(2));
}

float Vehicle::Impl::SpeedKmh() const {
  if (!chassis) return 0.f;
  return Vector3::Dot(FromBt(chassis->rigid->getLinearVelocity()), Forward()) * kMsToKmh;
}

void Vehicle::Impl::PreStep(float dt) {
  if (!chassis || !chassis->Drivable()) return;
  float speed = SpeedKmh();
  float engine = 0.f;
  float brakeAll = 1.f;
  float brakeRear = 0.f;
  float targetSteer = 0.f;
  if (control) {
    float direction = gear == Gear::Forward ? 1.f : -1.f;
    float top = gear == Gear::Forward ? settings.topSpeedForward : settings.topSpeedReverse;
    if (throttle > 0.f && speed * direction < top) engine = throttle * direction;
    brakeAll = std::max(brake, throttle > 0.f ? kCoastBrake : CoastBrake(speed));
    // Holding at walking pace and below is what lets a car stand still where it was parked.
    if (throttle <= 0.f && std::fabs(speed) < settings.holdSpeed) brakeAll = 1.f;
    if (handBrake) brakeRear = 1.f;
    targetSteer = steer * SteerLock(speed);
  }
  steerAngle = Mathf::MoveTowards(steerAngle, targetSteer, settings.steerRate * dt);
  DriveWheels(engine, brakeAll, brakeRear, dt);
  vehicle->updateVehicle(dt);
}

void Vehicle::Impl::DriveWheels(float engine, float brakeAll, float brakeRear, float dt) {
  int wheelCount = vehicle->getNumWheels();
  int drivenCount = static_cast<int>(std::count_if(settings.wheels.begin(), settings.wheels.end(),
                                                   [](const WheelSettings& w) { return w.driven; }));
  for (int i = 0; i < wheelCount; ++i) {
    const WheelSettings& wheel = settings.wheels[static_cast<std::size_t>(i)];
    vehicle->setSteeringValue(wheel.steered ? steerAngle * kDeg2Rad : 0.f, i);
    bool rear = !wheel.steered;
    float wheelBrake = std::max(brakeAll, rear ? brakeRear : 0.f);
    // A wheel with engine force ignores its brake, so a braking wheel gets no drive.
    bool driving = wheel.driven && engine != 0.f && wheelBrake <= kCoastBrake;
    float force = driving ? engine * settings.maxMotorForce / static_cast<float>(drivenCount) : 0.f;
    vehicle->applyEngineForce(force, i);
    // The raycast vehicle takes the brake as the impulse one wheel may apply in a step.
    float impulse = driving ? 0.f : wheelBrake * settings.brakeForce / static_cast<float>(wheelCount) * dt;
    vehicle->setBrake(impulse, i);
  }
}

// ---------------------------------------------------------------------------------------

Vehicle::Vehicle(PhysicsWorld& world, BodyId chassis, const VehicleSettings& settings) {
  PhysicsWorld::Impl& worldImpl = world.Internals();
  Body* body = worldImpl.Find(chassis);
  if (!body || body->type != BodyType::Dynamic || body->vehicle) {
    Log::Error("physics: a vehicle needs a dynamic body of its own; body ", chassis.value,
               " is not one, the vehicle stays idle");
    return;
  }
  impl_ = std::make_unique<Impl>(worldImpl, *body, settings);
  worldImpl.AttachVehicle(*body, *impl_);
}

Vehicle::~Vehicle() {
  if (impl_ && impl_->world) impl_->world->DetachVehicle(*impl_);
}

BodyDesc Vehicle::ChassisBody(const VehicleSettings& settings, Vector3 position, Quaternion rotation,
                              void* user) {
  BodyDesc desc;
  desc.type = BodyType::Dynamic;
  desc.shapes = {ColliderShape::Box(settings.chassisHalfExtents, settings.chassisCenter)};
  desc.position = position;
  desc.rotation = rotation;
  desc.mass = settings.chassisMass;
  desc.user = user;
  return desc;
}

BodyId Vehicle::Chassis() const { return impl_ ? impl_->chassisId : BodyId{}; }
bool Vehicle::IsAttached() const { return impl_ && impl_->chassis; }

const VehicleSettings& Vehicle::Settings() const {
  static const VehicleSettings kNone{};
  return impl_ ? impl_->settings : kNone;
}

void Vehicle::SetThrottle(float throttle) {
  if (impl_) impl_->throttle = std::clamp(throttle, 0.f, 1.f);
}
void Vehicle::SetBrake(float brake) {
  if (impl_) impl_->brake = std::clamp(brake, 0.f, 1.f);
}
void Vehicle::SetSteer(float steer) {
  if (impl_) impl_->steer = std::clamp(steer, -1.f, 1.f);
}
void Vehicle::SetGear(Gear gear) {
  if (impl_) impl_->gear = gear;
}
void Vehicle::SetHandBrake(bool on) {
  if (impl_) impl_->handBrake = on;
}
void Vehicle::SetControl(bool on) {
  if (impl_) impl_->control = on;
}

float Vehicle::Throttle() const { return impl_ ? impl_->throttle : 0.f; }
float Vehicle::Brake() const { return impl_ ? impl_->brake : 0.f; }
float Vehicle::Steer() const { return impl_ ? impl_->steer : 0.f; }
Gear Vehicle::CurrentGear() const { return impl_ ? impl_->gear : Gear::Forward; }
bool Vehicle::HandBrake() const { return impl_ && impl_->handBrake; }
bool Vehicle::HasControl() const { return impl_ && impl_->control; }

float Vehicle::SpeedKmh() const { return impl_ ? impl_->SpeedKmh() : 0.f; }

void Vehicle::SetSpeedKmh(float speed) {
  if (!IsAttached()) return;
  btRigidBody& rigid = *impl_->chassis->rigid;
  Vector3 forward = impl_->Forward();
  Vector3 flat = Vector3{forward.x, 0.f, forward.z}.Normalized();
  float vertical = rigid.getLinearVelocity().y();
  rigid.setLinearVelocity(ToBt(flat * (speed / kMsToKmh) + Vector3{0.f, vertical, 0.f}));
  rigid.activate(true);
}

float Vehicle::SteerAngle() const { return impl_ ? impl_->steerAngle : 0.f; }

int Vehicle::WheelCount() const { return impl_ ? impl_->vehicle->getNumWheels() : 0; }

WheelPose Vehicle::Wheel(int index) const {
  if (!IsAttached() || index < 0 || index >= WheelCount()) return {};
  // From the chassis as it stands now: the vehicle's own wheel transforms date from before
  // the step, and recomputing them would clear the contact flags.
  const btWheelInfo& info = impl_->vehicle->getWheelInfo(index);
  const btTransform& chassis = impl_->chassis->rigid->getWorldTransform();
  float suspension = info.m_raycastInfo.m_isInContact ? info.m_raycastInfo.m_suspensionLength
                                                      : info.getSuspensionRestLength();
  btVector3 centre = chassis(info.m_chassisConnectionPointCS +
                             info.m_wheelDirectionCS * suspension);
  Quaternion body = FromBt(chassis.getRotation());
  float steerDegrees = info.m_steering * kRad2Deg;
  // Bullet's own wheel basis is mirrored for this axle; build the pose from the angles instead.
  Quaternion rotation = body * Quaternion::AngleAxis(steerDegrees, Vector3::Up()) *
                        Quaternion::AngleAxis(info.m_rotation * kRad2Deg, Vector3::Right());
  return {FromBt(centre), rotation, info.m_raycastInfo.m_isInContact};
}

}  // namespace kb
