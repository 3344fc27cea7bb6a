/*
 * Runs a headless engine at 0.02 s per frame to check the car controller, the shared driving
 * input, the buttons that feed it and a waypoint follower. Input is written to static DrivingInput
 * functions under a source name, combined per axis, and picked up by the controller while the
 * engine steps. The tests then judge the result from the car's transform and its signed
 * currentSpeed. The driving input belongs to no fixture, so its values are not tied to the life of
 * a test's engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/physics/CarController.h"
#include "platform/physics/DrivingButton.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/LayerCollisionRule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Vehicle.h"
#include "platform/physics/WaypointFollower.h"

namespace kb::test {
namespace {

// Angle in degrees between two rotations. The absolute value makes q and -q, which are the same
// rotation, count as equal, and the cap at 1 keeps a rounding error from turning acos into NaN. A
// dot of 0.7071 gives 2 * 45 = 90 degrees.
float AngleBetween(Quaternion a, Quaternion b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(dot, 1.f)) * kRad2Deg;
}

// A 1200 kg car resting on the ground. PhysicsFixture is a base, so its engine and physics system
// exist before this constructor adds objects. The pointers do not own anything: the car is handed
// to the engine's scenes.
class CarComponents : public ::testing::Test, public PhysicsFixture {
 protected:
  CarComponents() {
    Ground();
    car = Object("Car", {0, 0.7f, 0});
    body = car->AddComponent<Rigidbody>();
    body->mass = 1200;
    BoxCollider* chassis = Box(car, {1.8f, 0.9f, 4.2f});
    // Raises the box clear of the ground: its underside starts at 0.7 + 0.35 - 0.45 = 0.6 m, which
    // leaves room for the springs.
    chassis->center = {0, 0.35f, 0};
    controller = car->AddComponent<CarController>();
    Seconds(1);  // settle onto the springs
  }
  // Adding a half rounds to the nearest frame, because the cast alone would drop a frame when the
  // division lands just under a whole number. 0.1 s gives 5 frames.
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
  float Z() const { return car->transform().position().z; }

  GameObject* car;
  Rigidbody* body;
  CarController* controller;
};

TEST_F(CarComponents, ThrottleDrivesForwardAndReverseGearBackward) {
  ASSERT_NE(controller->vehicle(), nullptr);
  DrivingInput::Set("test", DriveAxis::Throttle, 1);
  Seconds(3);
  EXPECT_GT(controller->currentSpeed, 20.f);
  EXPECT_GT(Z(), 10.f);
  // A source keeps its last value until it is changed, so the throttle has to be let go before
  // braking.
  DrivingInput::Set("test", DriveAxis::Throttle, 0);
  DrivingInput::Set("test", DriveAxis::Brake, 1);
  Seconds(4);
  EXPECT_NEAR(controller->currentSpeed, 0.f, 0.5f);
  DrivingInput::Set("test", DriveAxis::Brake, 0);
  DrivingInput::SetReverse(true);
  DrivingInput::Set("test", DriveAxis::Throttle, 1);
  float before = Z();
  Seconds(3);
  EXPECT_TRUE(controller->reverseGear);
  EXPECT_LT(controller->currentSpeed, -5.f);
  // maxReverseSpeed is a positive size while the speed in reverse is negative, hence the minus
  // sign; one unit of overshoot is allowed.
  EXPECT_GE(controller->currentSpeed, -controller->maxReverseSpeed - 1.f);
  EXPECT_LT(Z(), before - 3.f);
}

TEST_F(CarComponents, WithoutControlNoInputActs) {
  controller->canControl = false;
  DrivingInput::Report("test", 1, 0, 1);
  DrivingInput::SetReverse(true);
  float before = Z();
  Seconds(2);
  EXPECT_NEAR(Z(), before, 0.01f);
  EXPECT_NEAR(controller->currentSpeed, 0.f, 0.1f);
  EXPECT_FALSE(controller->reverseGear);
  EXPECT_NEAR(controller->vehicle()->SteerAngle(), 0.f, 1e-3f);
  // The throttle reported above is still in force, so the car drives off without a new report.
  controller->canControl = true;
  Seconds(1);
  EXPECT_GT(controller->currentSpeed, 3.f);
}

TEST_F(CarComponents, WritingTheCurrentSpeedSetsTheCarMovingOrStopsIt) {
  controller->currentSpeed = 36;  // as the game writes it: the field
  // Five frames, in which the controller has to pass the written value on to the body instead of
  // overwriting it with the measured speed.
  Seconds(0.1f);
  EXPECT_GT(controller->currentSpeed, 30.f);
  // The speed is cleared before the freeze, so there is no motion left to come back when the body
  // is released.
  controller->SetCurrentSpeed(0);
  body->isKinematic = true;  // the freeze of a failed attempt
  float at = Z();
  Seconds(1);
  EXPECT_NEAR(Z(), at, 1e-4f);
  EXPECT_FLOAT_EQ(controller->currentSpeed, 0.f);
  body->isKinematic = false;
  Seconds(1);
  EXPECT_NEAR(Z(), at, 0.05f);  // released at rest, it stays put
}

// Creeping up to a mark at walking pace and letting go: the car stops within a hand's
// width and then stands still without creeping or jittering.
TEST_F(CarComponents, ParksPreciselyAtLowSpeed) {
  // Throttle is switched on below 5 and off above it, decided afresh each frame. The limit of 400
  // frames, 8 s, ends the loop if the car never gets to the mark.
  for (int i = 0; i < 400 && Z() < 5.f; ++i) {
    DrivingInput::Set("test", DriveAxis::Throttle, controller->currentSpeed < 5.f ? 0.3f : 0.f);
    Steps(1);
  }
  DrivingInput::Release("test");
  float released = Z();
  Seconds(1.5f);
  float stopped = Z();
  EXPECT_LT(stopped - released, 0.8f);  // from 5 km/h
  // The pose is taken once the car has stopped, so the checks below measure drift at rest and not
  // the end of the braking.
  Vector3 restPosition = car->transform().position();
  Quaternion restRotation = car->transform().rotation();
  Seconds(5);
  EXPECT_LT(Vector3::Distance(car->transform().position(), restPosition), 0.005f);
  EXPECT_LT(AngleBetween(car->transform().rotation(), restRotation), 0.2f);
  EXPECT_NEAR(controller->currentSpeed, 0.f, 0.05f);
}

TEST_F(CarComponents, HidingAndShowingTheCarRebuildsItsVehicle) {
  car->SetActive(false);
  Seconds(0.2f);
  car->SetActive(true);
  Seconds(0.5f);
  ASSERT_NE(controller->vehicle(), nullptr);
  EXPECT_TRUE(controller->vehicle()->IsAttached());
  // The vehicle must sit on the body the Rigidbody holds now; one still tied to a body from before
  // the hiding would fail here.
  EXPECT_EQ(controller->vehicle()->Chassis(), body->body());
  DrivingInput::Set("test", DriveAxis::Throttle, 1);
  Seconds(1);
  EXPECT_GT(controller->currentSpeed, 5.f);
}

TEST_F(CarComponents, ALayerRuleLetsTheCarDriveThroughABarThatStillStopsRays) {
  car->SetLayer(8);
  GameObject* bar = Object("StopLine", {0, 0, 8});
  bar->SetLayer(9);
  // The bar spans heights 0.3 to 1.5 m and so stands in the way of the chassis box; without the
  // layer rule the car would run into it.
  Box(bar, {4, 1.2f, 0.3f})->center = {0, 0.9f, 0};
  GameObject* rules = Object("Rules", {});
  rules->SetActive(false);  // authored first, as a scene file does
  auto* rule = rules->AddComponent<LayerCollisionRule>();
  rule->layerA = 8;
  rule->layerB = 9;
  rules->SetActive(true);
  Steps(1);
  EXPECT_FALSE(physics().world().LayerCollision(8, 9));
  // The ray starts ahead of the car's nose at about z = 2.1 and reaches z = 9, so the bar's face
  // at 7.85 is what it meets.
  EXPECT_TRUE(Physics::Raycast({0, 0.9f, 5}, {0, 0, 1}, 4));
  // From here the controller takes its throttle from its own field and not from the shared input.
  controller->useDrivingInput = false;
  controller->throttleInput = 0.5f;
  Seconds(4);
  EXPECT_GT(Z(), 12);
  rules->SetActive(false);  // the scene's rule goes with its scene
  // The pair must collide again at once, with no step in between.
  EXPECT_TRUE(physics().world().LayerCollision(8, 9));
}

TEST(DrivingInputSources, AnIdleSourceNeverOverridesOneInUse) {
  DrivingInput::ReleaseAll();
  DrivingInput::Report("pedals", 0.8f, 0, 0);
  // A later report of zeros does not displace the pedals: the value furthest from zero wins on
  // each axis, here 0.8 against 0.
  DrivingInput::Report("keyboard", 0, 0, 0);
  EXPECT_FLOAT_EQ(DrivingInput::throttle(), 0.8f);
  DrivingInput::Set("keyboard", DriveAxis::Steer, -0.5f);
  DrivingInput::Set("pedals", DriveAxis::Steer, 0.f);
  EXPECT_FLOAT_EQ(DrivingInput::steer(), -0.5f);
  DrivingInput::Set("script", DriveAxis::Steer, 0.5f);  // a tie: the latest turn wins
  EXPECT_FLOAT_EQ(DrivingInput::steer(), 0.5f);
  DrivingInput::Set("script", DriveAxis::Brake, 7);  // out of range is clamped
  EXPECT_FLOAT_EQ(DrivingInput::brake(), 1.f);
  // NaN is stored as 0, so it cannot upset the comparison between sources.
  DrivingInput::Set("script", DriveAxis::Throttle, std::nanf(""));
  EXPECT_FLOAT_EQ(DrivingInput::Get("script", DriveAxis::Throttle), 0.f);
  // The pedals held the one throttle value above zero, so nothing is left once they go.
  DrivingInput::Release("pedals");
  EXPECT_FLOAT_EQ(DrivingInput::throttle(), 0.f);
  DrivingInput::ReleaseAll();
  EXPECT_FLOAT_EQ(DrivingInput::steer(), 0.f);
}

TEST(DrivingButtons, HoldWhileDownAndLetGoOnReleaseOrWhenHidden) {
  PhysicsFixture f;
  GameObject* pedals = f.Object("Pedals", {});
  // Keeps its default action, which is the throttle.
  auto* gas = pedals->AddComponent<DrivingButton>();
  GameObject* leftObject = f.Object("Left", {});
  auto* left = leftObject->AddComponent<DrivingButton>();
  left->action = "left";
  GameObject* reverseObject = f.Object("Reverse", {});
  auto* reverse = reverseObject->AddComponent<DrivingButton>();
  reverse->action = "reverse";

  gas->OnPointerDown({});
  left->OnPointerDown({});
  EXPECT_FLOAT_EQ(DrivingInput::throttle(), 1.f);
  EXPECT_FLOAT_EQ(DrivingInput::steer(), -1.f);
  gas->OnPointerUp({});
  EXPECT_FLOAT_EQ(DrivingInput::throttle(), 0.f);
  EXPECT_FLOAT_EQ(DrivingInput::steer(), -1.f);  // the other button is still held
  left->OnPointerDown({{}, 1});  // a second finger on the same button
  // The second finger is still down, so lifting the first must not let go of the button.
  left->OnPointerUp({});
  EXPECT_FLOAT_EQ(DrivingInput::steer(), -1.f);
  // No pointer-up is sent here, so hiding the button has to release the steering by itself.
  leftObject->SetActive(false);
  EXPECT_FLOAT_EQ(DrivingInput::steer(), 0.f);
  EXPECT_FALSE(left->held());
  reverse->OnPointerDown({});
  EXPECT_TRUE(DrivingInput::reverse());
  EXPECT_FLOAT_EQ(DrivingInput::throttle(), 0.f);
}

// A kinematic taxi and a route of two 10 m legs, first along +z and then along +x. The taxi is
// placed far away at (50, 0, 50), so a test can tell that the follower brought it to the route.
class Traffic : public ::testing::Test, public PhysicsFixture {
 protected:
  Traffic() {
    route = Object("Route", {});
    for (Vector3 p : {Vector3{0, 0.8f, 0}, Vector3{0, 0.8f, 10}, Vector3{10, 0.8f, 10}}) Object("Point", p, route);
    taxi = Mover("Taxi", {50, 0, 50}, {1.8f, 1.4f, 4.2f});
    follower = taxi->AddComponent<WaypointFollower>();
    follower->path = route;
    follower->speed = 5;
    follower->loop = false;
  }
  Vector3 At() const { return taxi->transform().position(); }
  GameObject* route;
  GameObject* taxi;
  WaypointFollower* follower;
};

TEST_F(Traffic, FollowsItsWaypointsTurnsAndStopsAtTheEnd) {
  // One frame covers 5 * 0.02 = 0.1 m, hence the tolerance of 0.11 m around the first point.
  Steps(1);
  EXPECT_LT(Vector3::Distance(At(), {0, 0.8f, 0}), 0.11f);
  EXPECT_NEAR(taxi->transform().heading(), 0.f, 0.5f);
  Steps(100);  // two seconds at 5 m/s
  EXPECT_NEAR(At().z, 10.f, 0.2f);
  // After 101 frames it has gone about 10.1 m, just past the corner, and is heading for the third
  // point.
  EXPECT_EQ(follower->targetIndex(), 2);
  Steps(60);
  float heading = taxi->transform().heading();
  EXPECT_GT(heading, 80.f);  // has swung round toward +x
  // The 361 frames so far would cover about 36 m of a 20 m route, so it must have stopped exactly
  // on the last point.
  Steps(200);
  EXPECT_TRUE(follower->finished());
  EXPECT_LT(Vector3::Distance(At(), {10, 0.8f, 10}), 1e-3f);
}

TEST_F(Traffic, PauseHoldsItWhereItIsAndResumeGoesOn) {
  Steps(20);
  follower->Pause();
  Vector3 held = At();
  Steps(50);
  EXPECT_EQ(At(), held);
  EXPECT_TRUE(follower->paused());
  follower->Resume();
  Steps(10);
  // Ten frames cover 1 m; 0.9 leaves a little slack.
  EXPECT_GT(At().z, held.z + 0.9f);
}

TEST_F(Traffic, TheKinematicBodyGoesWithIt) {
  Steps(100);
  RaycastHit hit;
  Vector3 at = At();
  // The ray runs across the road towards the taxi's present position, so it finds nothing there
  // unless the collider has moved along with the transform.
  ASSERT_TRUE(Physics::Raycast(at + Vector3{-5, 0, 0}, {1, 0, 0}, 10, &hit));
  EXPECT_EQ(hit.gameObject, taxi);
  EXPECT_TRUE(taxi->GetComponent<Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace kb::test
