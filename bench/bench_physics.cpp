// One physics step of a busy level: the player's car, 40 traffic cars on waypoint loops,
// 200 fixed boxes, 80 trigger zones and the traffic's 120 obstacle rays; and the car alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/PathFollower.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Vehicle.h"

namespace kb {
namespace {

// Builds a small town in a PhysicsWorld and times it one fixed step at a time. BusyLevel's
// constructor places the bodies; Frame then moves the traffic along its paths, casts the rays and
// steps the world. The second benchmark steps a lone car on the same ground, with the same
// throttle and steering, to show the vehicle's own share of the cost.
constexpr float kStep = 0.02f;

BodyDesc Box(BodyType type, Vector3 position, Vector3 halfExtents, bool trigger = false) {
  BodyDesc desc;
  desc.type = type;
  desc.shapes = {ColliderShape::Box(halfExtents)};
  desc.position = position;
  desc.isTrigger = trigger;
  return desc;
}

struct TrafficCar {
  BodyId body;
  PathFollower path;
};

// A grid town: blocks of buildings, streets between them, traffic looping round blocks.
class BusyLevel {
 public:
  BusyLevel() {
    world.CreateBody(Box(BodyType::Static, {0, -0.5f, 0}, {300, 0.5f, 300}));
    for (int i = 0; i < 200; ++i) {
      // Twenty columns by ten rows, 20 apart: i = 45 is column 5, row 2, so x = -100 and z = -60.
      // Boxes 12 wide leave streets of 8. The row relies on integer division happening before the
      // cast.
      float x = static_cast<float>(i % 20) * 20.f - 200.f;
      float z = static_cast<float>(i / 20) * 20.f - 100.f;
      world.CreateBody(Box(BodyType::Static, {x, 3, z}, {6, 3, 6}));
    }
    for (int i = 0; i < 80; ++i) {
      float x = static_cast<float>(i % 10) * 40.f - 190.f;
      float z = static_cast<float>(i / 10) * 20.f - 90.f;
      world.CreateBody(Box(BodyType::Static, {x, 1, z}, {2, 1, 2}, true));
    }
    for (int i = 0; i < 40; ++i) {
      float x = static_cast<float>(i % 10) * 40.f - 190.f;
      float z = static_cast<float>(i / 10) * 40.f - 90.f;
      PathSettings route;
      route.waypoints = {{x, 0.8f, z}, {x, 0.8f, z + 20}, {x + 20, 0.8f, z + 20}, {x + 20, 0.8f, z}};
      route.speed = 8.f;
      TrafficCar car{world.CreateBody(Box(BodyType::Kinematic, {x, 0.8f, z}, {0.9f, 0.7f, 2.1f})),
                     PathFollower(route)};
      traffic.push_back(std::move(car));
    }
    playerBody = world.CreateBody(Vehicle::ChassisBody({}, {-190, 0.7f, -100}));
    player = std::make_unique<Vehicle>(world, playerBody);
    player->SetThrottle(0.5f);
    player->SetSteer(0.3f);
  }

  void Frame() {
    for (TrafficCar& car : traffic) {
      car.path.Advance(kStep);
      world.MoveKinematic(car.body, car.path.Position(), car.path.Rotation());
      Vector3 forward = car.path.Rotation() * Vector3::Forward();
      Vector3 right = car.path.Rotation() * Vector3::Right();
      // The car's box reaches 2.1 ahead of its centre, so rays starting at 2.2 begin just outside
      // its own body.
      Vector3 nose = car.path.Position() + forward * 2.2f;
      int blocked = 0;
      for (float side : {0.f, 0.6f, -0.6f}) {
        blocked += world.Raycast(nose + right * side, forward, 3.f).has_value();
      }
      benchmark::DoNotOptimize(blocked);
    }
    world.Step(kStep);
    benchmark::DoNotOptimize(world.TriggerEvents().size());
  }

  // Declared before player, so it is destroyed after the Vehicle that was built on it.
  PhysicsWorld world;
  std::vector<TrafficCar> traffic;
  BodyId playerBody;
  std::unique_ptr<Vehicle> player;
};

void BM_BusyLevelStep(benchmark::State& state) {
  BusyLevel level;
  // Fifty steps of 0.02 are one simulated second, run untimed so the start from rest is left out.
  for (int i = 0; i < 50; ++i) level.Frame();
  for (auto _ : state) level.Frame();
}
BENCHMARK(BM_BusyLevelStep)->Unit(benchmark::kMicrosecond);

void BM_VehicleAloneStep(benchmark::State& state) {
  PhysicsWorld world;
  world.CreateBody(Box(BodyType::Static, {0, -0.5f, 0}, {300, 0.5f, 300}));
  BodyId chassis = world.CreateBody(Vehicle::ChassisBody({}, {0, 0.7f, 0}));
  Vehicle car(world, chassis);
  car.SetThrottle(0.5f);
  car.SetSteer(0.3f);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  for (auto _ : state) world.Step(kStep);
}
BENCHMARK(BM_VehicleAloneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
