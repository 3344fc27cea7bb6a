// What the autopilot sees of the lights and the traffic on objects built in code: how far
// along its way it may drive before a red light, a green one about to turn, a car standing
// in its lane or one about to cross it; and what it drives on through.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "autopilot/LightWatch.h"
#include "autopilot/TrafficWatch.h"
#include "missions/TrafficSignalController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace {

using kb::GameObject;
using kb::Vector2;
using kb::Vector3;

constexpr float kFront = 2.1f;  // the car's nose ahead of its origin
constexpr float kLength = 4.2f;

class Watches : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name, Vector3 at, float heading = 0, GameObject* parent = nullptr) {
    GameObject* g = engine.scenes().Add(std::make_unique<GameObject>(name), parent);
    g->transform().SetLocalPosition(at);
    g->transform().SetLocalEulerAngles({0, heading, 0});
    return g;
  }
  // A light for the northbound lane at x = 0, its stop line across it at z = 20.
  TrafficSignalController* Light(int mypos, float heading = 0) {
    GameObject* g = Make("Light", {0, 0, 20}, heading);
    auto* c = g->AddComponent<TrafficSignalController>();
    c->Mypos = mypos;
    c->miLightTimer = 10;
    c->_goCrossLIne = Make("StopLine", {}, 0, g);
    GameObject* zone = Make("Zone", {0, 1.5f, -10}, 0, g);
    zone->SetTag("SignalTrigger");
    zone->AddComponent<kb::BoxCollider>()->size = {5, 3, 19};
    return c;
  }
  // The car's way ahead: north along x = 0 from z = `from`, a point a metre.
  static std::vector<Vector2> North(float from) {
    std::vector<Vector2> out;
    for (float z = from; z <= from + 60; z += 1) out.push_back({0, z});
    return out;
  }

  kb::Engine engine{kb::EngineOptions{0.05}};
  autopilot::LightWatch lights;
  autopilot::TrafficWatch traffic;
};

TEST_F(Watches, StopsShortOfARedLightsLine) {
  Light(1);
  lights.Look(3);
  EXPECT_NEAR(lights.ClearAhead(North(0), 10, kFront, kLength, 3), 20 - kFront - 1, 0.5f);
}

TEST_F(Watches, GoesThroughAGreenThatHoldsAndStopsForOneAboutToTurn) {
  TrafficSignalController* c = Light(0);
  lights.Look(1);  // green since the map opened, nine seconds of it left
  EXPECT_TRUE(std::isinf(lights.ClearAhead(North(0), 10, kFront, kLength, 1)));
  // One second left: the car would not be over the line by then, and it can still stop.
  EXPECT_NEAR(lights.ClearAhead(North(0), 10, kFront, kLength, 9), 20 - kFront - 1, 0.5f);
  // Too close to stop at that speed: on through it.
  EXPECT_TRUE(std::isinf(lights.ClearAhead(North(14), 15, kFront, kLength, 9)));
  // It turned red at 10 and green again at 20: a fresh green has time.
  c->Mypos = 1;
  lights.Look(10);
  c->Mypos = 0;
  lights.Look(20);
  EXPECT_TRUE(std::isinf(lights.ClearAhead(North(0), 10, kFront, kLength, 21)));
}

TEST_F(Watches, LeavesAloneLightsOfOtherLanesAndBlinkingOnes) {
  Light(1, 180);  // the southbound lane's light, across the same spot
  TrafficSignalController* blinking = Light(1);
  blinking->eSignalTypeState.eSignalType = Signals::Yellow;
  lights.Look(3);
  EXPECT_TRUE(std::isinf(lights.ClearAhead(North(0), 10, kFront, kLength, 3)));
  // Past the line (the nose over it, in the junction): cleared, not stopped in.
  Light(1);
  lights.Look(3);
  EXPECT_TRUE(std::isinf(lights.ClearAhead(North(19), 5, kFront, kLength, 3)));
}

TEST_F(Watches, KeepsUpWithATailedCarThroughARedThatFailsNoOne) {
  TrafficSignalController* c = Light(1);
  lights.Look(3);
  EXPECT_TRUE(std::isinf(lights.ClearAhead(North(0), 10, kFront, kLength, 3, true)));
  // A fail zone under the stop line: even then it stops.
  lights.Forget();
  GameObject* zone = Make("Penalty", {}, 0, c->_goCrossLIne);
  zone->SetTag("LevelFailCollider");
  lights.Look(3);
  EXPECT_NEAR(lights.ClearAhead(North(0), 10, kFront, kLength, 3, true), 20 - kFront - 1, 0.5f);
}


TEST_F(Watches, KeepsBackFromACarStandingInItsLaneButNotFromOncomingTraffic) {
  GameObject* ahead = Make("Ahead", {0, 0, 20});
  ahead->SetTag("AICARS");
  GameObject* oncoming = Make("Oncoming", {-5, 0, 30}, 180);
  oncoming->SetTag("AICARS");
  traffic.Look(0.1f);
  float clear = traffic.ClearAhead(North(0), 10, kLength);
  // Its tail at 17.9, the car's nose three metres short of it.
  EXPECT_GT(clear, 10);
  EXPECT_LT(clear, 15);
  ahead->transform().SetLocalPosition({0, 0, 80});
  traffic.Look(0.1f);
  EXPECT_TRUE(std::isinf(traffic.ClearAhead(North(0), 10, kLength)));
}

TEST_F(Watches, WaitsForACarAboutToCrossButNotForOneComingUpBehind) {
  GameObject* crossing = Make("Crossing", {16, 0, 20}, 270);
  crossing->SetTag("AICARS");
  traffic.Look(0.1f);
  crossing->transform().SetLocalPosition({15.3f, 0, 20});  // westward at 7 m/s
  traffic.Look(0.1f);
  float clear = traffic.ClearAhead(North(0), 10, kLength);
  EXPECT_LT(clear, 16);
  // Once past, the way is clear.
  crossing->transform().SetLocalPosition({-12, 0, 20});
  traffic.Look(0.1f);
  crossing->transform().SetLocalPosition({-12.7f, 0, 20});
  traffic.Look(0.1f);
  EXPECT_TRUE(std::isinf(traffic.ClearAhead(North(0), 10, kLength)));

  GameObject* behind = Make("Behind", {0, 0, -10});
  behind->SetTag("AICARS");
  traffic.Look(0.1f);
  behind->transform().SetLocalPosition({0, 0, -9});
  traffic.Look(0.1f);
  EXPECT_TRUE(std::isinf(traffic.ClearAhead(North(0), 10, kLength)));
}

}  // namespace
