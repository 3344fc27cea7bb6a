/*
 * Runs short scripts straight on a PhysicsWorld, without game objects, and checks its trigger
 * events. A script places named bodies on a stage and steps it; the stage turns the events of a
 * step into log lines such as "2 Enter T A" (step, phase, trigger, other) and checks the order of
 * phases as it goes. A scenario passes when the log equals its expected lines and no fault was
 * noted. Stay events are left out of the log and are covered by the fault checks.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace kb {
namespace {

constexpr float kStep = 0.02f;

// A small stage for trigger scripts: named bodies, a step counter, and a log of the
// Enter and Leave events. Every step it also checks the rules that hold for any script:
// one event per pair and step, Stay on every step of an overlap, nothing out of turn.
class TriggerStage {
 public:
  PhysicsWorld world;
  std::vector<std::string> log;
  std::vector<std::string> faults;
  std::vector<TriggerEvent> lastEvents;

  // Takes half extents, so the default zone is 2 wide and reaches from -1 to 1 around its
  // position.
  BodyId Zone(const std::string& name, Vector3 position, Vector3 halfExtents = {1, 1, 1},
              int layer = 0, BodyType type = BodyType::Static) {
    BodyDesc desc;
    desc.type = type;
    desc.isTrigger = true;
    desc.shapes = {ColliderShape::Box(halfExtents)};
    desc.position = position;
    desc.layer = layer;
    return Add(name, desc);
  }

  // Kinematic, so the script places it exactly where it wants it each step.
  BodyId Car(const std::string& name, Vector3 position, int layer = 0,
             std::vector<ColliderShape> shapes = {ColliderShape::Box({0.5f, 0.5f, 0.5f})}) {
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.shapes = std::move(shapes);
    desc.position = position;
    desc.layer = layer;
    return Add(name, desc);
  }

  BodyId operator[](const std::string& name) const { return ids_.at(name); }
  void Move(const std::string& name, Vector3 position) { world.SetPosition(ids_.at(name), position); }

  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) StepOnce();
  }

 private:
  using Pair = std::pair<std::uint32_t, std::uint32_t>;

  BodyId Add(const std::string& name, BodyDesc desc) {
    BodyId id = world.CreateBody(desc);
    // Entries are not erased when a body is removed, so a Leave sent after RemoveBody can still be
    // given its name. Pointers to the stored strings stay valid too, because std::map does not
    // move its nodes when others are added.
    names_[id.value] = name;
    world.SetUser(id, &names_[id.value]);
    ids_[name] = id;
    return id;
  }

  std::string Name(BodyId id) const {
    auto it = names_.find(id.value);
    // Bodies created directly on the world have no entry here and appear as "?".
    return it == names_.end() ? "?" : it->second;
  }

  // Judges a step's events against the pairs that were in after the step before. An Enter needs
  // its pair absent from overlapping_, a Stay or Leave needs it present, and a pair that was in
  // must get some event now. Pairs are ordered, trigger first, so the same two bodies with roles
  // swapped count as another pair.
  void StepOnce() {
    ++step_;
    world.Step(kStep);
    lastEvents = world.TriggerEvents();
    std::set<Pair> seen;
    std::set<Pair> overlapping;
    for (const TriggerEvent& e : lastEvents) {
      Pair pair{e.trigger.value, e.other.value};
      std::string text = Name(e.trigger) + " " + Name(e.other);
      if (!seen.insert(pair).second) faults.push_back(std::to_string(step_) + " doubled " + text);
      bool wasIn = overlapping_.count(pair) > 0;
      switch (e.phase) {
        case TriggerPhase::Enter:
          if (wasIn) faults.push_back(std::to_string(step_) + " Enter while in " + text);
          log.push_back(std::to_string(step_) + " Enter " + text);
          overlapping.insert(pair);
          break;
        case TriggerPhase::Stay:
          if (!wasIn) faults.push_back(std::to_string(step_) + " Stay without Enter " + text);
          overlapping.insert(pair);
          break;
        // Not added to overlapping, so from the next step on the pair counts as apart.
        case TriggerPhase::Leave:
          if (!wasIn) faults.push_back(std::to_string(step_) + " Leave without Enter " + text);
          log.push_back(std::to_string(step_) + " Leave " + text);
          break;
      }
    }
    // Catches a pair that vanished silently: ending an overlap takes a Leave, so no event at all
    // is a fault.
    for (const Pair& pair : overlapping_) {
      if (!seen.count(pair)) faults.push_back(std::to_string(step_) + " overlap lost its Stay");
    }
    // Comes last, as the checks above still need the previous step's set.
    overlapping_ = overlapping;
  }

  std::map<std::uint32_t, std::string> names_;
  std::map<std::string, BodyId> ids_;
  std::set<Pair> overlapping_;
  int step_ = 0;
};

struct TriggerScenario {
  const char* name;
  std::function<void(TriggerStage&)> script;
  std::vector<std::string> expected;
};

// Far enough out: a default car here reaches from -5.5 to -4.5, while a default zone at the origin
// starts at -1.
const Vector3 kOutside{-5, 0, 0};
const Vector3 kInside{0, 0, 0};

const TriggerScenario kScenarios[] = {
    {"one body through one trigger",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kOutside);
       // Step numbers in the expected lines count from 1: apart in step 1, Enter in 2, Stay in 3
       // and 4, Leave in 5, nothing in 6.
       s.Step();
       s.Move("A", kInside);
       s.Step(3);
       s.Move("A", {5, 0, 0});
       s.Step(2);
     },
     {"2 Enter T A", "5 Leave T A"}},

    {"one body in two overlapping triggers",
     [](TriggerStage& s) {
       s.Zone("T1", {0, 0, 0});
       s.Zone("T2", {1, 0, 0});
       s.Car("A", kOutside);
       s.Move("A", {0.5f, 0, 0});
       s.Step(2);
       s.Move("A", {2.2f, 0, 0});  // out of T1, still in T2
       s.Step();
       s.Move("A", {6, 0, 0});
       s.Step();
     },
     {"1 Enter T1 A", "1 Enter T2 A", "3 Leave T1 A", "4 Leave T2 A"}},

    {"two bodies in one trigger",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kOutside);
       s.Car("B", {5, 0, 0});
       s.Step();
       s.Move("B", {0.3f, 0, 0});
       s.Move("A", {-0.3f, 0, 0});
       s.Step(2);
       s.Move("B", {5, 0, 0});
       s.Step();
       s.Move("A", kOutside);
       s.Step();
     },
     {"2 Enter T A", "2 Enter T B", "4 Leave T B", "5 Leave T A"}},

    {"trigger disabled while overlapped, then enabled again",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kInside);
       s.Step(2);
       // The change is reported by the next step: Leave in 3, silence in 4 while disabled, Enter
       // in 5 although nothing moved.
       s.world.SetEnabled(s["T"], false);
       s.Step(2);
       s.world.SetEnabled(s["T"], true);
       s.Step();
     },
     {"1 Enter T A", "3 Leave T A", "5 Enter T A"}},

    {"other body disabled while overlapped",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kInside);
       s.Step();
       s.world.SetEnabled(s["A"], false);
       s.Step(2);
     },
     {"1 Enter T A", "2 Leave T A"}},

    {"body removed while overlapped",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kInside);
       s.Car("B", kInside);
       s.Step();
       s.world.RemoveBody(s["A"]);
       s.Step(2);
     },
     {"1 Enter T A", "1 Enter T B", "2 Leave T A"}},

    {"trigger removed while overlapped",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kInside);
       s.Step();
       s.world.RemoveBody(s["T"]);
       s.Step(2);
     },
     {"1 Enter T A", "2 Leave T A"}},

    {"trigger flag cleared while overlapped",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.Car("A", kInside);
       s.Step();
       s.world.SetTrigger(s["T"], false);
       s.Step();
     },
     {"1 Enter T A", "2 Leave T A"}},

    {"layers masked off",
     [](TriggerStage& s) {
       s.world.SetLayerCollision(1, 2, false);
       s.Zone("T", kInside, {1, 1, 1}, 1);
       s.Car("Masked", kInside, 2);
       s.Car("Seen", kInside, 3);
       s.Step();
     },
     {"1 Enter T Seen"}},

    {"layer pair masked off while overlapped",
     [](TriggerStage& s) {
       s.Zone("T", kInside, {1, 1, 1}, 1);
       s.Car("A", kInside, 2);
       s.Step();
       s.world.SetLayerCollision(2, 1, false);
       s.Step();
       // Layers are given in the other order here than when masking, so the setting has to work
       // both ways round.
       s.world.SetLayerCollision(1, 2, true);
       s.Step();
     },
     {"1 Enter T A", "2 Leave T A", "3 Enter T A"}},

    {"body moved to a masked layer while overlapped",
     [](TriggerStage& s) {
       s.world.SetLayerCollision(0, 5, false);
       s.Zone("T", kInside);
       s.Car("A", kInside);
       s.Step();
       s.world.SetLayer(s["A"], 5);
       s.Step();
     },
     {"1 Enter T A", "2 Leave T A"}},

    {"two triggers overlapping each other report once, the older as the trigger",
     [](TriggerStage& s) {
       // Fixed is created first and so takes the trigger role, though it is the other one that
       // moves.
       s.Zone("Fixed", kInside);
       s.Zone("Moving", kOutside, {1, 1, 1}, 0, BodyType::Kinematic);
       s.Step();
       s.Move("Moving", {0.5f, 0, 0});
       s.Step(2);
       s.Move("Moving", kOutside);
       s.Step();
     },
     {"2 Enter Fixed Moving", "4 Leave Fixed Moving"}},

    {"static triggers never meet the fixed world",
     [](TriggerStage& s) {
       s.Zone("T1", kInside);
       s.Zone("T2", {0.5f, 0, 0});
       BodyDesc ground;
       ground.shapes = {ColliderShape::Box({10, 0.5f, 10})};
       s.world.CreateBody(ground);
       s.Step(2);
     },
     {}},

    {"leaving a turned zone whose bounds still hold the body",
     [](TriggerStage& s) {
       s.Zone("T", kInside);
       s.world.SetRotation(s["T"], Quaternion::Euler(0, 45, 0));
       s.Car("A", kInside, 0, {ColliderShape::Box({0.2f, 0.2f, 0.2f})});
       s.Step();
       // Turned by 45 degrees, the zone has bounds that reach about 1.41 on x and z, and the car's
       // near faces at 1.0 lie within them. Along the diagonal the zone ends at 1, while the car's
       // nearest edge is about 1.41 out, so a test of the true shapes must say apart.
       s.Move("A", {1.2f, 0, 1.2f});  // past the zone's face, inside its bounding box
       s.Step();
     },
     {"1 Enter T A", "2 Leave T A"}},

    {"a body of several shapes inside one trigger reports once",
     [](TriggerStage& s) {
       s.Zone("T", kInside, {2, 2, 2});
       // All three shapes end up in the zone together; an event per shape instead of per body
       // would be noted as doubled.
       s.Car("A", kOutside, 0,
             {ColliderShape::Box({0.4f, 0.4f, 0.4f}, {-0.6f, 0, 0}),
              ColliderShape::Box({0.4f, 0.4f, 0.4f}, {0.6f, 0, 0}),
              ColliderShape::Capsule(0.3f, 1.2f, ShapeAxis::Z, {0, 0.5f, 0})});
       s.Step();
       s.Move("A", kInside);
       s.Step(2);
       s.Move("A", {10, 0, 0});
       s.Step();
     },
     {"2 Enter T A", "4 Leave T A"}},
};

class TriggerScenarioTest : public ::testing::TestWithParam<TriggerScenario> {};

TEST_P(TriggerScenarioTest, ReportsTheExpectedEnterAndLeaveSequence) {
  TriggerStage stage;
  GetParam().script(stage);
  EXPECT_EQ(stage.log, GetParam().expected);
  EXPECT_TRUE(stage.faults.empty()) << ::testing::PrintToString(stage.faults);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TriggerScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                           // Builds a test name from letters, digits and underscores, with other
                           // characters turned into '_'. Names must stay unique after that: two
                           // that differ just in punctuation would clash. The cast matters because
                           // isalnum is undefined for negative char values.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST(TriggerEvents, LeaveOfARemovedBodyStillNamesItsOwner) {
  TriggerStage stage;
  stage.Zone("T", kInside);
  BodyId car = stage.Car("A", kInside);
  // Read while the body exists, to compare with what the Leave carries after its removal.
  void* owner = stage.world.User(car);
  stage.Step();
  stage.world.RemoveBody(car);
  stage.Step();
  ASSERT_EQ(stage.lastEvents.size(), 1u);
  EXPECT_EQ(stage.lastEvents[0].phase, TriggerPhase::Leave);
  EXPECT_EQ(stage.lastEvents[0].other, car);
  EXPECT_EQ(stage.lastEvents[0].otherUser, owner);
}

// Triggers decide the order before the other bodies do: T2 is older than T1, so its pair leads
// although A is younger than B. Moving A twice before the step still gives one Enter.
TEST(TriggerEvents, EventsComeInCreationOrderWhateverTheOrderOfMoves) {
  TriggerStage stage;
  stage.Zone("T2", {10, 0, 0});
  stage.Zone("T1", kInside);
  stage.Car("B", kOutside);
  stage.Car("A", kOutside);
  stage.Move("A", {10, 0, 0});
  stage.Move("B", kInside);
  stage.Move("A", {10.2f, 0, 0});
  stage.Step();
  EXPECT_EQ(stage.log, (std::vector<std::string>{"1 Enter T2 A", "1 Enter T1 B"}));
}

// The zone spans y from 2.5 to 3.5 and the box starts with its bottom at 5.75, so it crosses the
// whole zone before landing on the ground at 0, where its centre rests at 0.25.
TEST(TriggerEvents, AFallingBodyPassesThroughAZoneAndLandsOnTheGround) {
  TriggerStage stage;
  BodyDesc ground;
  ground.shapes = {ColliderShape::Box({10, 0.5f, 10})};
  ground.position = {0, -0.5f, 0};
  stage.world.CreateBody(ground);
  stage.Zone("T", {0, 3, 0}, {2, 0.5f, 2});
  BodyDesc box;
  box.type = BodyType::Dynamic;
  box.shapes = {ColliderShape::Box({0.25f, 0.25f, 0.25f})};
  box.position = {0, 6, 0};
  BodyId falling = stage.world.CreateBody(box);
  stage.Step(150);
  ASSERT_EQ(stage.log.size(), 2u);
  // The step of the event depends on the fall, so the line is matched by its text without the
  // number.
  EXPECT_NE(stage.log[0].find("Enter T ?"), std::string::npos);
  EXPECT_NE(stage.log[1].find("Leave T ?"), std::string::npos);
  EXPECT_TRUE(stage.faults.empty()) << ::testing::PrintToString(stage.faults);
  EXPECT_NEAR(stage.world.Position(falling).y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace kb
