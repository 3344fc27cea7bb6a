// The direction arrow's choice of target for each kind of level, and when a target counts as
// in sight (no arrow needed).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/TargetPointer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

using kb::GameObject;
using kb::Vector3;

class TargetPointerTest : public ::testing::Test {
 public:
  TargetPointerTest() { kb::Log::SetEnabled(false); }
  ~TargetPointerTest() override { kb::Log::SetEnabled(true); }

  GameObject* Make(const std::string& name, GameObject* parent, const std::string& tag = "") {
    GameObject* g = engine.scenes().Add(std::make_unique<GameObject>(name), parent);
    if (!tag.empty()) g->SetTag(tag);
    return g;
  }
  GameObject* Slot(const std::string& name) {
    GameObject* slot = Make(name, level);
    Make("Front", slot);
    Make("Back", slot);
    return slot;
  }

  kb::Engine engine{kb::EngineOptions{0.05}};
  GameObject* level = Make("Level", nullptr);
};

TEST_F(TargetPointerTest, ParkingAimsAtTheFirstSlotStillShownInLayoutOrder) {
  GameObject* first = Slot("ParkingSlot");
  GameObject* second = Slot("ParkingSlot2");
  Make("Front", level);  // a lone half is no slot
  TargetPointer::Goals goals;
  goals.Collect(*level);
  ASSERT_EQ(goals.slots.size(), 2u);
  EXPECT_EQ(TargetPointer::CurrentTarget(eLEVEL_TYPE::Parking, goals, {}, false, ePassengerState::None), first);
  first->SetActive(false);  // parked: the trigger handler hides the slot
  EXPECT_EQ(TargetPointer::CurrentTarget(eLEVEL_TYPE::Parking, goals, {}, false, ePassengerState::None), second);
  second->SetActive(false);
  EXPECT_EQ(TargetPointer::CurrentTarget(eLEVEL_TYPE::Parking, goals, {}, false, ePassengerState::None), nullptr);
}

TEST_F(TargetPointerTest, EachKindAimsAtItsOwnGoal) {
  GameObject* group = Make("PassengerGroup", level);
  GameObject* pickup = Make("PickupArea", group);
  GameObject* drop = Make("DropArea", Make("Destination", level));
  GameObject* start = Make("StartZone", Make("StartLine", level), "Start");
  GameObject* end = Make("EndZone", Make("FinishLine", level), "End");
  GameObject* tailed = Make("AiCar", Make("FollowAI", level));
  GameObject* a = Make("Checkpoint1", level);
  GameObject* b = Make("Checkpoint2", level);
  const std::vector<GameObject*> markers{a, b};
  TargetPointer::Goals goals;
  goals.Collect(*level);
  using P = ePassengerState;
  struct Case {
    eLEVEL_TYPE kind;
    bool started;
    P passenger;
    GameObject* expected;
  } cases[] = {
      {eLEVEL_TYPE::Target_Based, false, P::None, pickup}, {eLEVEL_TYPE::Target_Based, false, P::Oncar, drop},
      {eLEVEL_TYPE::Time_Based, false, P::None, start},    {eLEVEL_TYPE::Time_Based, true, P::None, end},
      {eLEVEL_TYPE::Tailing, false, P::None, tailed},      {eLEVEL_TYPE::Tailing, true, P::None, tailed},
      {eLEVEL_TYPE::CheckPoint, false, P::None, a},        {eLEVEL_TYPE::None, false, P::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(TargetPointer::CurrentTarget(c.kind, goals, markers, c.started, c.passenger), c.expected);
  }
  // The checkpoint passed hides; the next one is the target. The pick-up area hides once the
  // passenger is picked up, so a waiting area is never aimed at twice.
  a->SetActive(false);
  EXPECT_EQ(TargetPointer::CurrentTarget(eLEVEL_TYPE::CheckPoint, goals, markers, false, P::None), b);
  pickup->SetActive(false);
  EXPECT_EQ(TargetPointer::CurrentTarget(eLEVEL_TYPE::Target_Based, goals, markers, false, P::None), nullptr);
}

TEST(TargetPointerSight, ATargetIsInSightOnlyWhenNearAndInFront) {
  const Vector3 eye{0, 3, 0}, north{0, -0.2f, 1};
  struct Case {
    Vector3 target;
    bool seen;
  } cases[] = {
      {{0, 0, 20}, true},    // ahead, near
      {{0, 0, 40}, false},   // ahead, too far to make out
      {{10, 0, 20}, true},   // 27 degrees off the view's middle
      {{20, 0, 10}, false},  // off to the side, out of view
      {{0, 0, -10}, false},  // behind the camera
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.x + c.target.z * 100);
    EXPECT_EQ(TargetPointer::InSight(eye, north, c.target, 28.f, 32.f), c.seen);
  }
}

}  // namespace
