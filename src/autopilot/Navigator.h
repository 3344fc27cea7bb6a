#pragma once
// Plans the drive to a target: along the lanes of the map's road graph as far as they go,
// then, where the target lies off them (a bay, a yard), a manoeuvre off the road; out of a
// bay first when the car stands in one. Lanes that run into something (roadworks, a fail
// zone) are not driven.

#include <string>
#include <vector>

#include "autopilot/CarShape.h"
#include "autopilot/Manoeuvre.h"
#include "autopilot/Obstacles.h"
#include "autopilot/Targets.h"
#include "missions/RoadGraph.h"

namespace autopilot {

struct Plan {
  std::vector<Leg> legs;
  std::string how;  // what was planned, for the log
  bool ok() const { return !legs.empty(); }
};

class Navigator {
 public:
  // `road`: the height of the road the car drives on now (its manoeuvres are made there).
  Navigator(const RoadGraph& graph, const Obstacles& obstacles, const CarShape& car, float road);

  // How the car at `car` gets to `target`; no legs when no way was found.
  Plan ToTarget(const Pose& car, const Target& target) const;
  // The drive from the car along the lanes to where `goal` drives (a car followed), not stopping.
  Plan ToPoint(const Pose& car, const Pose& goal) const;
  // Where the car stands on the road graph: the lane it drives on, when it is on one.
  bool OnRoad(const Pose& car, RoadGraph::Place& place) const;
  const std::vector<bool>& closed() const { return closed_; }

  // Driving speeds, km/h: on the road (0 for the tracker's cruise) and off it.
  float manoeuvreSpeed = 10;

 private:
  Plan Through(const RoadGraph::Place& from, const Target& target) const;
  Plan OffRoad(const Pose& car, const RoadGraph::Place* from, const Target& target) const;
  Plan LeaveForRoad(const Pose& car, RoadGraph::Place& joined) const;
  ManoeuvreGoal GoalFor(const Target& target, std::vector<Leg>& finals) const;
  std::vector<kb::Vector2> RoadPoints(const RoadGraph::Place& from, const RoadGraph::Place& to) const;
  std::vector<kb::Vector2> Onwards(const RoadGraph::Place& from, float metres) const;
  static void Append(std::vector<Leg>& legs, std::vector<Leg> more);
  static float Length(const Plan& plan);
  // Every lane under the car running its way, the nearest first; empty when it is on none.
  std::vector<RoadGraph::Place> Places(const Pose& car) const;
  // Of `starts`, the one with the shortest drive to any of `goals`.
  RoadGraph::Place Nearer(const std::vector<RoadGraph::Place>& starts, const std::vector<RoadGraph::Place>& goals) const;

  const RoadGraph& graph_;
  const Obstacles& obstacles_;
  CarShape car_;
  ManoeuvrePlanner planner_;
  std::vector<bool> closed_;
};

}  // namespace autopilot
