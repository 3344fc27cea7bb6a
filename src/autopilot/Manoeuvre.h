#pragma once
// Off the lanes, the car is moved as a driver would move it: forward and in reverse, at any
// lock, clear of everything around (a search over where the car stands and which way it
// faces, in short arcs). It takes the car out of a bay, into a bay nose first or backing in,
// round a yard to a drop area, or from the road to wherever a level's target lies.

#include <functional>
#include <vector>

#include "autopilot/CarShape.h"
#include "autopilot/Geometry.h"
#include "autopilot/Obstacles.h"

namespace autopilot {

// A stretch of the drive in one gear: the points the car's origin passes, in order.
struct Leg {
  std::vector<kb::Vector2> points;
  bool reverse = false;
  // The car comes to rest at the end (a change of gear, a stop in a bay or an area).
  bool stop = true;
  // The fastest the leg is driven, km/h (0: as fast as the road allows).
  float speedCap = 0;
};

struct ManoeuvreStart {
  Pose pose;
  float cost = 0;  // what reaching this start already cost (metres of driving)
};

struct ManoeuvreGoal {
  std::vector<Pose> poses;  // the car's origin at any one of these, facing their way
  float reach = 0.45f;      // metres
  float turn = 0.12f;       // radians
  // Instead of poses: any pose this accepts (with `towards` as the place the search heads for).
  std::function<bool(const Pose&)> accepts;
  kb::Vector2 towards;
  // A goal that needs a longer search (into a bay between cars) may look at more poses.
  int budget = 0;
};

struct Manoeuvre {
  std::vector<Leg> legs;
  int start = -1;    // which of the starts it leaves from
  Pose end;          // where it ends
  float cost = 0;    // the start's cost included
};

// One pose the search reached: where the rear axle stands (it moves along the arcs exactly).
struct ManoeuvreNode {
  Pose rear;
  float g = 0;
  int parent = -1;
  int lock = 2;
  bool reverse = false;
  int start = -1;
};

class ManoeuvrePlanner {
 public:
  ManoeuvrePlanner(const Obstacles& obstacles, const CarShape& car) : obstacles_(obstacles), car_(car) {}

  // How close to obstacles the car may come, metres.
  float clearance = 0.3f;
  // Searches give up after looking at this many poses.
  int budget = 40000;
  // How far beyond the starts and goals the search may wander, metres.
  float roam = 18.f;
  // The height of the road the manoeuvre is made on.
  float road = 0;

  // The cheapest manoeuvre from one of `starts` to the goal; empty legs when none was found.
  Manoeuvre Plan(const std::vector<ManoeuvreStart>& starts, const ManoeuvreGoal& goal) const;
  // Whether the car standing at `pose` is clear of every obstacle.
  bool Clear(const Pose& pose, float margin) const;
  // Whether the straight drive from one pose to a point ahead or behind it stays clear.
  bool ClearLine(const Pose& from, kb::Vector2 to, float margin) const;

 private:
  int StraightShot(const ManoeuvreNode& node, int index, std::vector<ManoeuvreNode>& nodes,
                   const ManoeuvreGoal& goal) const;

  const Obstacles& obstacles_;
  CarShape car_;
};

}  // namespace autopilot
