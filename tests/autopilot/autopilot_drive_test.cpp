// The autopilot's own parts, away from the game: the level lists it is given, the table it
// prints, the manoeuvres it finds between obstacles (nose first where there is room, backing in
// where there is not, none into a closed box), and its steering and pedals holding a car on a
// path.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/CarShape.h"
#include "autopilot/Manoeuvre.h"
#include "autopilot/Obstacles.h"
#include "autopilot/PathTracker.h"

namespace {

using autopilot::Box2;
using autopilot::Leg;
using autopilot::Pose;
using kb::Vector2;

TEST(AutopilotLevels, ReadsSinglesRangesAndListsAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::vector<int> levels;
  };
  for (const Case& c : std::vector<Case>{{"8", {8}}, {"4,12", {4, 12}}, {"1-3,7", {1, 2, 3, 7}}, {"29-30", {29, 30}}}) {
    std::vector<int> levels;
    std::string error;
    EXPECT_TRUE(autopilot::ParseLevels(c.text, levels, error)) << c.text << ": " << error;
    EXPECT_EQ(levels, c.levels) << c.text;
  }
  std::vector<int> all;
  std::string error;
  ASSERT_TRUE(autopilot::ParseLevels("1-30", all, error));
  EXPECT_EQ(all.size(), 30u);
  for (const char* bad : {"", "0", "31", "3-1", "a", "1-", "4,,5", "-2", "1-30x"}) {
    std::vector<int> levels;
    EXPECT_FALSE(autopilot::ParseLevels(bad, levels, error)) << "\"" << bad << "\" was taken";
  }
  EXPECT_EQ(autopilot::MapOfLevel(1), "City1");
  EXPECT_EQ(autopilot::MapOfLevel(24), "Village1");
  EXPECT_EQ(autopilot::MapOfLevel(31), "");
}

TEST(AutopilotTable, GivesEachObjectivesLimitOverItsTimeAndNoneForOneNotDone) {
  autopilot::LevelReport staged;
  staged.level = 25;
  staged.map = "City1";
  staged.kind = "Parking";
  staged.won = true;
  staged.limits = {15, 70};
  staged.done = {9.6f, 50.5f};
  staged.attempts = 1;
  autopilot::LevelReport lost = staged;
  lost.level = 26;
  lost.won = false;
  lost.why = "Time ran out.";
  lost.done = {10, -1};
  const std::string table = autopilot::ReportTable({staged, lost}, 1.0);
  EXPECT_NE(table.find("limit/used"), std::string::npos) << table;
  EXPECT_NE(table.find("15.0/70.0        1.56/1.39"), std::string::npos) << table;
  EXPECT_NE(table.find("15.0/70.0        1.50/-"), std::string::npos) << table;
  EXPECT_NE(table.find("1 of 2 levels won"), std::string::npos) << table;
}

Box2 Wall(float x, float z, float w, float d) {
  Box2 b;
  b.centre = {x, z};
  b.half = {w / 2, d / 2};
  b.top = 2;
  return b;
}

class Manoeuvres : public ::testing::Test {
 protected:
  autopilot::CarShape car;
  autopilot::Obstacles walls;
};

bool Backs(const autopilot::Manoeuvre& m) {
  for (const Leg& l : m.legs)
    if (l.reverse) return true;
  return false;
}

TEST_F(Manoeuvres, DrivesStraightOnWhenNothingIsInTheWay) {
  autopilot::ManoeuvrePlanner planner(walls, car);
  autopilot::ManoeuvreGoal goal;
  goal.poses = {{0, 15, 0}};
  autopilot::Manoeuvre m = planner.Plan({{{0, 0, 0}, 0}}, goal);
  ASSERT_EQ(m.legs.size(), 1u);
  EXPECT_FALSE(m.legs[0].reverse);
  EXPECT_NEAR(m.end.z, 15, 0.5f);
}

TEST_F(Manoeuvres, BacksIntoABayOpenOnlyTowardTheCar) {
  // A bay 3 m wide with walls either side and behind, its mouth facing north onto a yard the
  // car crosses going east; the car must end in it facing north (out of it), so it backs in.
  walls.Add(Wall(-2.4f, 0, 1.8f, 6));
  walls.Add(Wall(2.4f, 0, 1.8f, 6));
  walls.Add(Wall(0, -3.8f, 6.6f, 1.6f));
  autopilot::ManoeuvrePlanner planner(walls, car);
  autopilot::ManoeuvreGoal goal;
  goal.poses = {{0, 0, 0}};
  autopilot::Manoeuvre m = planner.Plan({{{-12, 9, autopilot::kPi / 2}, 0}}, goal);
  ASSERT_FALSE(m.legs.empty());
  EXPECT_TRUE(Backs(m));
  EXPECT_LT(Vector2::Distance(m.end.position(), {0, 0}), 0.5f);
  // Every pose on the way stays clear of the walls.
  for (const Leg& l : m.legs)
    for (Vector2 p : l.points) EXPECT_FALSE(walls.Hits(Box2::Car({p.x, p.y, 0}, 0.1f, 0.1f))) << p.x << ", " << p.y;
}

TEST_F(Manoeuvres, ParksAlongTheKerbBetweenTwoCars) {
  // The kerb runs along z = -1.6; cars stand in the row either side, 8 m apart between their
  // bumpers (the car is 4.2 m long); the car comes along the lane at z = 2.5 heading east.
  walls.Add(Wall(0, -2.3f, 40, 1.4f));
  walls.Add(Wall(-6.2f, 0, 4.4f, 1.8f));
  walls.Add(Wall(6.2f, 0, 4.4f, 1.8f));
  autopilot::ManoeuvrePlanner planner(walls, car);
  planner.budget = 120000;
  autopilot::ManoeuvreGoal goal;
  goal.poses = {{0, 0, autopilot::kPi / 2}, {0, 0, -autopilot::kPi / 2}};
  autopilot::Manoeuvre m = planner.Plan({{{-16, 2.5f, autopilot::kPi / 2}, 0}}, goal);
  ASSERT_FALSE(m.legs.empty());
  EXPECT_TRUE(Backs(m));
  EXPECT_LT(Vector2::Distance(m.end.position(), {0, 0}), 0.5f);
}

TEST_F(Manoeuvres, FindsNoWayIntoAClosedBox) {
  walls.Add(Wall(0, 6, 12, 1));
  walls.Add(Wall(0, -6, 12, 1));
  walls.Add(Wall(6, 0, 1, 12));
  walls.Add(Wall(-6, 0, 1, 12));
  autopilot::ManoeuvrePlanner planner(walls, car);
  planner.budget = 4000;
  autopilot::ManoeuvreGoal goal;
  goal.poses = {{0, 0, 0}};
  autopilot::Manoeuvre m = planner.Plan({{{0, -20, 0}, 0}}, goal);
  EXPECT_LT(m.start, 0);
  EXPECT_TRUE(m.legs.empty());
}

// A car that answers the pedals and the wheel as a plain bicycle would: enough to show that
// the tracker holds a car on its path and brings it to rest where the path ends.
struct ToyCar {
  autopilot::CarShape shape;
  Pose pose;  // the origin
  float speed = 0;  // m/s along the nose
  bool reverse = false;
  void Step(const autopilot::DriveCommand& c, float dt) {
    reverse = c.reverse;
    float push = c.throttle * 4.f * (reverse ? -1.f : 1.f);
    float brake = c.brake * 7.f;
    speed += push * dt;
    if (std::fabs(speed) <= brake * dt) speed = 0;
    else speed -= std::copysign(brake * dt, speed);
    float angle = c.steer * shape.Lock(std::fabs(speed) * 3.6f) * kb::kDeg2Rad;
    Pose rear = pose.Moved(shape.rearAxle());
    rear.heading += speed * dt * std::tan(angle) / shape.wheelBase;
    rear = rear.Moved(speed * dt);
    pose = rear.Moved(-shape.rearAxle());
  }
};

TEST(PathTracker, HoldsTheCarOnARightTurnAndStopsAtTheEnd) {
  ToyCar car;
  autopilot::PathTracker tracker(car.shape);
  Leg leg;
  for (float z = 0; z <= 40; z += 2) leg.points.push_back({0, z});
  for (int k = 1; k <= 8; ++k) {
    float a = k * autopilot::kPi / 16;
    leg.points.push_back({10 - 10 * std::cos(a), 40 + 10 * std::sin(a)});
  }
  for (float x = 12; x <= 40; x += 2) leg.points.push_back({x, 50});
  tracker.Follow({leg});
  float worst = 0;
  for (int i = 0; i < 3000 && !tracker.done(); ++i) {
    car.Step(tracker.Step(car.pose, car.speed), 0.02f);
    worst = std::max(worst, tracker.offPath());
  }
  EXPECT_TRUE(tracker.done());
  EXPECT_LT(worst, 1.2f);
  EXPECT_LT(Vector2::Distance(car.pose.position(), {40, 50}), 1.f);
  EXPECT_LT(std::fabs(car.speed), 0.2f);
}

TEST(PathTracker, BacksAlongALegInReverseGear) {
  ToyCar car;
  car.pose = {0, 0, 0};
  autopilot::PathTracker tracker(car.shape);
  Leg back;
  back.reverse = true;
  back.points = {{0, 0}, {0, -4}, {1, -7}, {3, -9}};
  tracker.Follow({back});
  bool reversed = false;
  for (int i = 0; i < 3000 && !tracker.done(); ++i) {
    autopilot::DriveCommand c = tracker.Step(car.pose, car.speed);
    reversed = reversed || c.reverse;
    car.Step(c, 0.02f);
  }
  EXPECT_TRUE(reversed);
  EXPECT_TRUE(tracker.done());
  EXPECT_LT(Vector2::Distance(car.pose.position(), {3, -9}), 1.f);
}

}  // namespace
