/*
 * Drives a Vehicle built on a chassis body over flat ground and measures how it rests, brakes,
 * turns and accelerates. Controls are set on the car, but motion comes from stepping the world, so
 * a test sets inputs, runs some simulated seconds and then reads speed or position. The last tests
 * cover a car whose body is removed or not dynamic, or whose world has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Vehicle.h"

namespace kb {
namespace {

constexpr float kStep = 0.02f;

float Horizontal(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.z * d.z);
}

class VehicleOnFlatGround : public ::testing::Test {
 protected:
  VehicleOnFlatGround() {
    BodyDesc ground;
    ground.shapes = {ColliderShape::Box({500, 0.5f, 500})};
    ground.position = {0, -0.5f, 0};
    world.CreateBody(ground);
    chassis = world.CreateBody(Vehicle::ChassisBody(settings, {0, 0.7f, 0}));
    car = std::make_unique<Vehicle>(world, chassis, settings);
    Drive(1.f);  // settle onto the springs
  }

  void Drive(float seconds) {
    // Adding 0.5 rounds to the nearest count, since the float division can land just under a whole
    // number; 0.1 s gives 5 steps.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
  }

  // Holds a speed with the throttle alone, as a driver would.
  void Cruise(float kmh, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      // Above the target the throttle is just let go, with no braking, so the speed hovers around
      // kmh.
      car->SetThrottle(std::fabs(car->SpeedKmh()) < kmh ? 0.6f : 0.f);
      world.Step(kStep);
    }
  }

  Vector3 Position() const { return world.Position(chassis); }
  float Heading() const { return world.Rotation(chassis).EulerAngles().y; }
  // Height of the chassis's own up axis: 1 when level, 0 on its side, negative when upside down.
  float Uprightness() const { return (world.Rotation(chassis) * Vector3::Up()).y; }

  VehicleSettings settings;
  PhysicsWorld world;
  BodyId chassis;
  // Declared after world, so the car is destroyed first, while its world still exists.
  std::unique_ptr<Vehicle> car;
};

TEST_F(VehicleOnFlatGround, StandsStillAtRest) {
  Vector3 start = Position();
  Drive(5.f);
  EXPECT_LT(Vector3::Distance(Position(), start), 0.01f);
  EXPECT_LT(world.Velocity(chassis).Magnitude(), 0.01f);
  EXPECT_LT(world.AngularVelocity(chassis).Magnitude(), 0.01f);
  for (int i = 0; i < car->WheelCount(); ++i) {
    EXPECT_TRUE(car->Wheel(i).inContact) << i;
    // The ground is at y = 0, so a wheel touching it has its centre one radius up.
    EXPECT_NEAR(car->Wheel(i).position.y, settings.wheelRadius, 0.01f) << i;
  }
}

TEST_F(VehicleOnFlatGround, FullBrakeFromThirtyStopsShortAndStays) {
  car->SetSpeedKmh(30.f);
  ASSERT_NEAR(car->SpeedKmh(), 30.f, 0.01f);
  Vector3 start = Position();
  car->SetBrake(1.f);
  Drive(4.f);
  float stoppingDistance = Horizontal(Position(), start);
  // 30 km/h is 8.33 m/s; stopping within 3 to 10 m means an average braking between about 11.6 and
  // 3.5 m/s2.
  EXPECT_GT(stoppingDistance, 3.f);
  EXPECT_LT(stoppingDistance, 10.f);
  EXPECT_LT(std::fabs(car->SpeedKmh()), 0.05f);

  Vector3 stopped = Position();
  car->SetBrake(0.f);
  Drive(3.f);
  EXPECT_LT(Vector3::Distance(Position(), stopped), 0.01f);
  EXPECT_GT(Uprightness(), 0.99f);
}

TEST_F(VehicleOnFlatGround, FullSteerAtTwentyTurnsRightWithoutRolling) {
  car->SetSpeedKmh(20.f);
  car->SetSteer(1.f);
  float minUpright = 1.f;
  float turned = 0.f;
  float last = Heading();
  for (int i = 0; i < 200; ++i) {
    Cruise(20.f, kStep);
    // Adds up small changes, so crossing the point where the angle wraps does no harm: from 350 to
    // 10 counts as 20. The final heading alone could not show a turn of more than half a circle.
    turned += Mathf::DeltaAngle(last, Heading());
    last = Heading();
    minUpright = std::min(minUpright, Uprightness());
  }
  EXPECT_GT(turned, 180.f);  // positive heading turns toward +x: right
  EXPECT_GT(minUpright, 0.95f);
  EXPECT_GT(Position().x, 1.f);
}

TEST_F(VehicleOnFlatGround, HardTurnsAtFiftyStayOnTheWheels) {
  for (float steer : {1.f, -1.f}) {
    car->SetSteer(0.f);
    car->SetSpeedKmh(50.f);
    car->SetSteer(steer);
    float minUpright = 1.f;
    for (int i = 0; i < 150; ++i) {
      Cruise(50.f, kStep);
      minUpright = std::min(minUpright, Uprightness());
    }
    EXPECT_GT(minUpright, 0.9f) << "steer " << steer;
  }
}

TEST_F(VehicleOnFlatGround, ThrottleDrivesForwardUpToTopSpeed) {
  car->SetThrottle(1.f);
  Drive(3.f);
  EXPECT_GT(car->SpeedKmh(), 20.f);
  EXPECT_GT(Position().z, 5.f);
  Drive(20.f);
  EXPECT_LT(car->SpeedKmh(), settings.topSpeedForward + 2.f);
  EXPECT_GT(car->SpeedKmh(), settings.topSpeedForward - 5.f);
}

TEST_F(VehicleOnFlatGround, ReverseGearDrivesBackward) {
  car->SetGear(Gear::Reverse);
  car->SetThrottle(1.f);
  Drive(6.f);
  EXPECT_LT(car->SpeedKmh(), -10.f);
  EXPECT_GT(car->SpeedKmh(), -settings.topSpeedReverse - 2.f);
  EXPECT_LT(Position().z, -5.f);
}

TEST_F(VehicleOnFlatGround, WithoutControlThrottleDoesNothingAndTheCarIsBraked) {
  Vector3 start = Position();
  car->SetControl(false);
  car->SetThrottle(1.f);
  car->SetSteer(1.f);
  Drive(3.f);
  EXPECT_LT(Vector3::Distance(Position(), start), 0.01f);
  EXPECT_FLOAT_EQ(car->SteerAngle(), 0.f);

  car->SetSpeedKmh(30.f);
  Drive(4.f);
  EXPECT_LT(std::fabs(car->SpeedKmh()), 0.05f);

  // The throttle set earlier still stands, so giving control back is enough to set the car moving.
  car->SetControl(true);
  Drive(2.f);
  EXPECT_GT(car->SpeedKmh(), 10.f);
}

TEST_F(VehicleOnFlatGround, HandBrakeHoldsAgainstTheThrottle) {
  car->SetHandBrake(true);
  car->SetThrottle(1.f);
  Drive(3.f);
  EXPECT_LT(std::fabs(car->SpeedKmh()), 1.f);
}

TEST_F(VehicleOnFlatGround, FrozenCarHoldsStillAndDrivesAgainWhenReleased) {
  car->SetSpeedKmh(30.f);
  world.SetFrozen(chassis, true);
  // Clears the 30 km/h, so the speed after release has to come from the throttle.
  car->SetSpeedKmh(0.f);
  Vector3 held = Position();
  car->SetThrottle(1.f);
  Drive(0.5f);
  EXPECT_EQ(Position(), held);
  world.SetFrozen(chassis, false);
  Drive(2.f);
  EXPECT_GT(car->SpeedKmh(), 10.f);
}

// The zone covers y from 0 to 2 around the car; wheels that took it for ground would raise the
// chassis.
TEST_F(VehicleOnFlatGround, ParkingZonesDoNotLiftTheWheels) {
  BodyDesc zone;
  zone.isTrigger = true;
  zone.shapes = {ColliderShape::Box({3, 1, 3})};
  zone.position = {0, 1, 0};
  world.CreateBody(zone);
  float height = Position().y;
  Drive(2.f);
  EXPECT_NEAR(Position().y, height, 0.01f);
}

TEST_F(VehicleOnFlatGround, RemovingTheChassisLeavesAnIdleHandle) {
  world.RemoveBody(chassis);
  EXPECT_FALSE(car->IsAttached());
  car->SetThrottle(1.f);
  car->SetSpeedKmh(10.f);
  Drive(0.1f);
  EXPECT_EQ(car->SpeedKmh(), 0.f);
  car.reset();
}

TEST(Vehicle, NeedsADynamicBody) {
  PhysicsWorld world;
  // A default BodyDesc is not dynamic, so the vehicle does not attach, and the calls that follow
  // must cope with that.
  BodyId fixed = world.CreateBody(BodyDesc{});
  Vehicle car(world, fixed);
  EXPECT_FALSE(car.IsAttached());
  car.SetThrottle(1.f);
  world.Step(kStep);
}

TEST(Vehicle, OutlivingItsWorldIsHarmless) {
  auto world = std::make_unique<PhysicsWorld>();
  BodyId chassis = world->CreateBody(Vehicle::ChassisBody({}, {0, 1, 0}));
  Vehicle car(*world, chassis);
  ASSERT_TRUE(car.IsAttached());
  // The car is still in scope here, so it has to report itself detached instead of reaching for
  // the destroyed world.
  world.reset();
  EXPECT_FALSE(car.IsAttached());
  car.SetSpeedKmh(5.f);
}

}  // namespace
}  // namespace kb
