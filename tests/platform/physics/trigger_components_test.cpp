/*
 * Steps scenes of game objects through the physics components and checks the messages those
 * objects receive. Probes write what an object hears into a string log as "Listener.event:Other";
 * a test then moves, hides or destroys something, runs some steps and compares the log. Scenes are
 * built in constructors, so a test starts from a known layout. Steps has to come between an action
 * and its check, because the messages are sent while stepping.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace kb::test {
namespace {

using Log = std::vector<std::string>;

int Count(const Log& log, const std::string& entry) {
  int n = 0;
  for (auto& e : log) n += e == entry;
  return n;
}

// A plain struct, so that a test can also build several of them in a loop. Box takes full sizes:
// the zone reaches 2 from the origin on each axis, well clear of the car at x = -10.
struct ZoneScene : PhysicsFixture {
  ZoneScene() {
    zone = Object("Zone", {0, 0, 0});
    zoneBox = Box(zone, {4, 4, 4}, true);
    car = Mover("Car", {-10, 0, 0});
    Probe(zone, log);
    Probe(car, log);
    Steps(1);
  }
  void DriveInto() {
    car->transform().SetPosition({0, 0, 0});
    Steps(1);
  }
  GameObject* zone;
  BoxCollider* zoneBox;
  GameObject* car;
  Log log;
};

class TriggerComponents : public ::testing::Test, public ZoneScene {};

TEST_F(TriggerComponents, EnterStayLeaveReachBothObjects) {
  DriveInto();
  // Comparing the whole log also fixes the order, zone first, and shows that no stay is sent in
  // the step of the enter.
  EXPECT_EQ(log, (Log{"Zone.enter:Car", "Car.enter:Zone"}));
  log.clear();
  Steps(3);
  EXPECT_EQ(Count(log, "Zone.stay:Car"), 3);
  EXPECT_EQ(Count(log, "Car.stay:Zone"), 3);
  log.clear();
  car->transform().SetPosition({10, 0, 0});
  Steps(2);
  EXPECT_EQ(log, (Log{"Zone.exit:Car", "Car.exit:Zone"}));
}

// Each way an overlap can end without motion reports exactly one leave to the side that
// is still there, and nothing more afterwards.
TEST(TriggerLeave, OverlapEndedByTheVolumeGoingAwayLeavesOnce) {
  struct Case {
    const char* what;
    std::function<void(ZoneScene&)> end;
  };
  const Case cases[] = {
      {"volume hidden", [](ZoneScene& t) { t.zone->SetActive(false); }},
      {"collider disabled", [](ZoneScene& t) { t.zoneBox->SetEnabled(false); }},
      {"volume destroyed", [](ZoneScene& t) { Destroy(t.zone); }},
      {"collider destroyed", [](ZoneScene& t) { Destroy(t.zoneBox); }},
      {"trigger flag cleared", [](ZoneScene& t) { t.zoneBox->isTrigger = false; }},
      {"volume moved to a layer the car does not meet",
       [](ZoneScene& t) {
         // The layer pair is switched off before the zone joins layer 9; no shape moves, so the
         // filter alone has to end the overlap.
         Physics::IgnoreLayerCollision(0, 9);
         t.zone->SetLayer(9);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene per case, since the endings hide, destroy or alter the zone for good.
    ZoneScene t;
    t.DriveInto();
    t.log.clear();
    c.end(t);
    t.Steps(3);
    EXPECT_EQ(Count(t.log, "Car.exit:Zone"), 1);
    EXPECT_EQ(Count(t.log, "Car.stay:Zone"), 0);
    EXPECT_EQ(Count(t.log, "Car.enter:Zone"), 0);
    EXPECT_EQ(t.physics().OverlapCount(), 0u);
  }
}

TEST_F(TriggerComponents, HiddenCarLeavesAndShownAgainEnters) {
  DriveInto();
  log.clear();
  car->SetActive(false);
  Steps(2);
  EXPECT_EQ(log, (Log{"Zone.exit:Car"}));  // the hidden car hears nothing
  log.clear();
  car->SetActive(true);
  Steps(1);
  EXPECT_EQ(log, (Log{"Zone.enter:Car", "Car.enter:Zone"}));
}

// A handler that hides the volume it was told about: the leave follows its enter once.
class HideOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider* c) override { c->gameObject()->SetActive(false); }
};

// Both volumes cover the origin, so the car enters two at once and its handler hides both in the
// same step. That changes the world in the middle of a batch of events, where the second enter or
// either exit could get lost or sent twice.
TEST_F(TriggerComponents, HandlerHidingVolumesInTheStepLosesAndDoublesNothing) {
  GameObject* second = Object("Second", {0.5f, 0, 0});
  Box(second, {4, 4, 4}, true);
  Probe(second, log);
  car->AddComponent<HideOnEnter>();
  Steps(1);
  DriveInto();
  Steps(3);
  EXPECT_EQ(Count(log, "Car.enter:Zone"), 1);
  EXPECT_EQ(Count(log, "Car.enter:Second"), 1);
  EXPECT_EQ(Count(log, "Car.exit:Zone"), 1);
  EXPECT_EQ(Count(log, "Car.exit:Second"), 1);
  EXPECT_EQ(Count(log, "Car.stay:Zone") + Count(log, "Car.stay:Second"), 0);
  // The leave comes after the enter.
  auto enter = std::find(log.begin(), log.end(), "Car.enter:Second");
  // find gives end() for a missing entry, which would pass the comparison below as a late exit;
  // the counts of 1 above rule that out.
  auto exit = std::find(log.begin(), log.end(), "Car.exit:Second");
  EXPECT_LT(enter, exit);
}

TEST_F(TriggerComponents, NoStepsWhileTimeStands) {
  DriveInto();
  log.clear();
  Time::SetTimeScale(0);
  Steps(5);
  // The scale is set by a static call rather than on the scene, so it is put back before the test
  // ends.
  Time::SetTimeScale(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerComponents, RaysIgnoreTriggersAndHonourTheLayerMask) {
  GameObject* wall = Object("Wall", {0, 0, 20});
  Box(wall, {10, 10, 1});
  wall->SetLayer(8);
  RaycastHit hit;
  // Straight through the trigger zone: only the wall stops the ray.
  ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100, &hit));
  EXPECT_EQ(hit.gameObject, wall);
  EXPECT_EQ(hit.collider->gameObject(), wall);
  // The ray starts at z = -5 and the wall, 1 thick around z = 20, has its near face at 19.5: 19.5
  // + 5 = 24.5.
  EXPECT_NEAR(hit.distance, 24.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 100, nullptr, ~(1 << 8)));
  EXPECT_TRUE(Physics::Linecast({0, 0, -5}, {0, 0, 30}, nullptr, 1 << 8));
  // The segment ends at z = 10, short of the wall's face at 19.5, and crosses just the trigger
  // zone.
  EXPECT_FALSE(Physics::Linecast({0, 0, -5}, {0, 0, 10}));
}

// A crate of edge 1 dropped from y = 5 onto ground whose top is at y = 0, so it comes to rest with
// its centre at 0.5.
class Dynamics : public ::testing::Test, public PhysicsFixture {
 protected:
  Dynamics() {
    Ground();
    crate = Object("Crate", {0, 5, 0});
    body = crate->AddComponent<Rigidbody>();
    Box(crate, {1, 1, 1});
  }
  GameObject* crate;
  Rigidbody* body;
};

TEST_F(Dynamics, DynamicBodyFallsRestsAndHitsTheGroundOnce) {
  Log log;
  Probe(crate, log);
  Steps(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count(log, "Crate.hit:Ground"), 1);
  EXPECT_NEAR(body->velocity.Magnitude(), 0.f, 0.05f);
}

TEST_F(Dynamics, DrivenTrafficRunningIntoABodyReportsTheHitToBoth) {
  Steps(100);
  Log log;
  Probe(crate, log);
  GameObject* taxi = Mover("Taxi", {-5, 0.5f, 0});
  Probe(taxi, log);
  // 60 moves of 0.1 carry the taxi from x = -5 to x = 1, through the place where the crate stands.
  for (int i = 0; i < 60; ++i) {
    taxi->transform().SetPosition(taxi->transform().position() + Vector3{0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Count(log, "Crate.hit:Taxi"), 1);
  EXPECT_EQ(Count(log, "Taxi.hit:Crate"), 1);
  EXPECT_GT(crate->transform().position().x, 0.3f);  // pushed along
}

// The crate must still be in the air after the first 20 steps: frozen on the ground, it would have
// nothing left to fall at the end.
TEST_F(Dynamics, FreezingStopsTheSimulationAndReleasingResumesIt) {
  Steps(20);
  body->isKinematic = true;
  Steps(1);
  float frozenAt = crate->transform().position().y;
  Steps(20);
  EXPECT_FLOAT_EQ(crate->transform().position().y, frozenAt);
  EXPECT_EQ(body->velocity, Vector3::Zero());
  body->SetKinematic(false);
  Steps(20);
  EXPECT_LT(crate->transform().position().y, frozenAt - 0.1f);
}

TEST_F(Dynamics, VelocityFieldIsReadAndWritten) {
  Steps(200);
  body->velocity = {3, 0, 0};
  Steps(1);
  EXPECT_GT(body->velocity.x, 2.f);
  EXPECT_GT(crate->transform().position().x, 0.04f);
}

TEST_F(Dynamics, MovingTheObjectByHandMovesItsBody) {
  Steps(100);
  body->MovePosition({20, 0.5f, 0});
  Steps(5);
  EXPECT_NEAR(crate->transform().position().x, 20.f, 1e-3f);
  RaycastHit hit;
  // Asks the world and not the transform: a ray straight down at x = 20 finds the crate if its
  // body moved too.
  ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, 20, &hit));
  EXPECT_EQ(hit.gameObject, crate);
}

// A body built the way car templates are: the Rigidbody on the root, the solid shape on a
// child "Body", a sensor volume on another child.
class ChildColliders : public ::testing::Test, public PhysicsFixture {
 protected:
  // Heights are chosen so that the sensor reaches the zone by falling. It starts at y = 3, above
  // the zone's range of 0 to 1, and ends around 0, where its upper half lies inside. The solid
  // shell spans z from -1 to 1 and the zone begins at z = 2, so the shell stays out of it. Wide
  // reaches 10 from the origin and holds both shapes from the start.
  ChildColliders() {
    Ground();
    crate = Object("Crate", {0, 3, 0});
    body = crate->AddComponent<Rigidbody>();
    GameObject* shell = Object("Body", {0, 0.5f, 0}, crate);
    Box(shell, {2, 1, 2});
    sensor = Object("Sensor", {0, 0, 3}, crate);
    Box(sensor, {1, 1, 1}, true);
    zone = Object("Zone", {0, 0.5f, 3});
    Box(zone, {2, 1, 2}, true);
    wide = Object("Wide", {0, 0, 0});
    Box(wide, {20, 20, 20}, true);
    Probe(crate, log);
    Probe(sensor, log);
  }
  GameObject* crate;
  Rigidbody* body;
  GameObject* sensor;
  GameObject* zone;
  GameObject* wide;
  Log log;
};

TEST_F(ChildColliders, AChildsShapeCarriesTheBodyAndItsVolumeReportsToBoth) {
  Steps(150);
  // The shell's bottom (0.5 below its centre, which sits 0.5 above the origin) rests on the ground.
  EXPECT_NEAR(crate->transform().position().y, 0.f, 0.05f);
  EXPECT_EQ(Count(log, "Crate.enter:Wide"), 2);  // the body itself, and its sensor
  EXPECT_EQ(Count(log, "Sensor.enter:Zone"), 1);
  EXPECT_EQ(Count(log, "Crate.enter:Zone"), 1);  // heard through its sensor
  EXPECT_EQ(Count(log, "Crate.hit:Ground"), 1);
}

TEST_F(ChildColliders, HidingTheSensorLeavesTheBodyAsItIs) {
  Steps(150);
  // Kept to show that hiding a child's volume does not give the parent body a new id.
  BodyId before = body->body();
  log.clear();
  sensor->SetActive(false);
  Steps(2);
  EXPECT_EQ(body->body(), before);
  EXPECT_EQ(Count(log, "Crate.exit:Zone"), 1);
  EXPECT_EQ(Count(log, "Crate.exit:Wide"), 1);  // the sensor's overlap only
  EXPECT_EQ(Count(log, "Crate.stay:Wide"), 2);  // the body's own goes on
  EXPECT_EQ(Count(log, "Crate.enter:Wide"), 0);
}

}  // namespace
}  // namespace kb::test

namespace kb::test {
namespace {

// Traffic as the maps make it: a kinematic body carrying a trigger volume, driven on the
// ground (its volume reaches a little into the road).
struct TrafficScene : PhysicsFixture {
  // The traffic box is 1.4 high around y = 0.5, so its bottom is at -0.2, inside the road whose
  // top is at 0. A missing ground overlap is then due to filtering, not to distance.
  TrafficScene() {
    ground = Ground();
    zone = Object("Checkpoint", {0, 1, 0});
    Box(zone, {4, 2, 4}, true);
    traffic = Object("Traffic", {0, 0.5f, 0});
    traffic->AddComponent<Rigidbody>()->isKinematic = true;
    Box(traffic, {1.8f, 1.4f, 4.2f}, true);
    Steps(2);
  }
  GameObject* ground;
  GameObject* zone;
  GameObject* traffic;
};

class TrafficVolumes : public ::testing::Test, public TrafficScene {};

TEST_F(TrafficVolumes, ItsVolumeSkipsTheGroundButMeetsZonesCarsAndOtherTraffic) {
  EXPECT_FALSE(physics().Overlapping(traffic, ground)) << "the fixed scenery is left out of its pairs";
  EXPECT_TRUE(physics().Overlapping(zone, traffic));
  GameObject* player = Object("Player", {0, 0.8f, 0});
  player->AddComponent<Rigidbody>();
  Box(player, {1.8f, 0.9f, 4.2f});
  GameObject* second = Object("Traffic2", {1, 0.8f, 0});
  second->AddComponent<Rigidbody>()->isKinematic = true;
  Box(second, {1.8f, 1.4f, 4.2f}, true);
  Steps(1);
  EXPECT_TRUE(physics().Overlapping(traffic, player));
  EXPECT_TRUE(physics().Overlapping(traffic, second));
}

// The box reaches into the road as before; what changes is the kinematic flag, so the ground pair
// depends on that flag and has to be judged anew when it flips.
TEST_F(TrafficVolumes, ReleasedToTheSimulationItsVolumeMeetsTheGroundAgain) {
  traffic->GetComponent<Rigidbody>()->isKinematic = false;
  Steps(1);
  EXPECT_TRUE(physics().Overlapping(traffic, ground));
}

}  // namespace
}  // namespace kb::test
