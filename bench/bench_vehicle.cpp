// One whole headless frame of a busy level through the engine and the physics components:
// the player's car (CarController on a Rigidbody, throttle held), 40 traffic cars on their
// waypoint loops each feeling 3 m ahead with three rays as the traffic behaviour does,
// 200 buildings, 80 trigger zones and the follow camera. One physics step per frame.
// And the player car's frame alone on an empty ground.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaypointFollower.h"

namespace kb {
namespace {

// What the traffic's obstacle check costs: three short rays ahead every physics step.
class Feelers : public Component {
 public:
  int blocked = 0;

 protected:
  void FixedUpdate() override {
    Vector3 forward = transform().forward();
    Vector3 right = transform().right();
    Vector3 nose = transform().position() + forward * 2.2f;
    blocked = 0;
    for (float side : {0.f, 0.6f, -0.6f}) blocked += Physics::Raycast(nose + right * side, forward, 3.f);
    benchmark::DoNotOptimize(blocked);
  }
};

class Level {
 public:
  explicit Level(bool busy) {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Box(Object("Ground", {0, -0.5f, 0}), {600, 1, 600});
    if (busy) {
      for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>(i % 20) * 20.f - 200.f;
        float z = static_cast<float>(i / 20) * 20.f - 100.f;
        Box(Object("Building", {x, 3, z}), {12, 6, 12});
      }
      for (int i = 0; i < 80; ++i) {
        float x = static_cast<float>(i % 10) * 40.f - 190.f;
        float z = static_cast<float>(i / 10) * 20.f - 90.f;
        Box(Object("Zone", {x, 1, z}), {4, 2, 4})->isTrigger = true;
      }
      for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>(i % 10) * 40.f - 190.f;
        float z = static_cast<float>(i / 10) * 40.f - 90.f;
        GameObject* route = Object("Route", {});
        for (Vector3 p : {Vector3{x, 0.8f, z}, Vector3{x, 0.8f, z + 20}, Vector3{x + 20, 0.8f, z + 20},
                          Vector3{x + 20, 0.8f, z}})
          Object("Point", p, route);
        GameObject* car = Object("Traffic", {x, 0.8f, z});
        car->AddComponent<Rigidbody>()->isKinematic = true;
        Box(car, {1.8f, 1.4f, 4.2f});
        car->AddComponent<WaypointFollower>()->path = route;
        car->AddComponent<Feelers>();
      }
    }
    GameObject* player = Object("Player", {-190, 0.7f, -100});
    player->AddComponent<Rigidbody>()->mass = 1200;
    Box(player, {1.8f, 0.9f, 4.2f})->center = {0, 0.35f, 0};
    player->AddComponent<CarController>();
    Object("Camera", {})->AddComponent<FollowCameraRig>()->target = &player->transform();
    DrivingInput::Report("bench", 0.5f, 0.f, 0.3f);
    for (int i = 0; i < 50; ++i) engine.Step();
  }

  GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
    auto g = std::make_unique<GameObject>(name);
    g->transform().SetLocalPosition(position);
    return engine.scenes().Add(std::move(g), parent);
  }
  BoxCollider* Box(GameObject* g, Vector3 size) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }

  Engine engine{EngineOptions{0.02}};
};

void BM_BusyLevelFrame(benchmark::State& state) {
  Level level(true);
  for (auto _ : state) level.engine.Step();
  state.counters["bodies"] = static_cast<double>(level.engine.GetSystem<PhysicsSystem>()->BodyCount());
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerCarAloneFrame(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) level.engine.Step();
}
BENCHMARK(BM_PlayerCarAloneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
