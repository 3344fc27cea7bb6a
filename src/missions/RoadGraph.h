#pragma once
// The roads of a map as lanes: directed centre lines from node to node, written by the map
// generator off the road pieces it lays (one lane each way, turns through the junctions).
// Routes are planned over it (the autopilot drives them) and a level's targets are checked
// against it (a target far from every lane cannot be reached).

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scenefile/Registry.h"

// One lane: driven from node `from` to node `to`. Authored as [from, to].
struct RoadLane {
  int from = 0;
  int to = 0;
};

template <>
struct kb::FieldTraits<RoadLane> {
  static bool Read(FieldReader& r, RoadLane& v);
  static std::string Text(const RoadLane& v);
};

class RoadGraph : public kb::Component {
 public:
  std::vector<kb::Vector3> nodes;
  std::vector<RoadLane> lanes;

  // A place on a lane: how far along it (0 at its start node, 1 at its end) and how far from
  // the point it was found for, over the ground.
  struct Place {
    int lane = -1;
    float t = 0;
    kb::Vector3 point;
    float distance = std::numeric_limits<float>::infinity();
    bool valid() const { return lane >= 0; }
  };

  // The road graph of the running scene, or nullptr.
  static RoadGraph* Current();

  // Empty when every lane joins two nodes of the graph; otherwise what is wrong.
  std::string Fault() const;

  kb::Vector3 Start(int lane) const { return nodes[static_cast<size_t>(lanes[static_cast<size_t>(lane)].from)]; }
  kb::Vector3 End(int lane) const { return nodes[static_cast<size_t>(lanes[static_cast<size_t>(lane)].to)]; }
  float Length(int lane) const;
  // Over the ground, unit length (zero for a lane of no length).
  kb::Vector3 Direction(int lane) const;
  kb::Vector3 PointOn(int lane, float t) const;

  // The nearest place on any lane, over the ground; with a heading, only lanes running within
  // `maxAngle` degrees of it. Invalid when the graph has no such lane.
  Place Nearest(kb::Vector3 point) const;
  Place Nearest(kb::Vector3 point, kb::Vector3 heading, float maxAngle) const;
  // Every place where a lane passes within `radius` of `point`, one per lane (its nearest).
  std::vector<Place> Near(kb::Vector3 point, float radius) const;

  // The lengths of the shortest drives from `from` to the start of every lane (infinity where
  // none leads), never along a lane whose entry in `closed` is true.
  std::vector<float> DistancesFrom(const Place& from, const std::vector<bool>& closed = {}) const;
  // The length of the drive from `from` to `to`, given the distances from `from`.
  float DriveLength(const std::vector<float>& distances, const Place& from, const Place& to) const;
  // The points of the shortest drive from one place to another along the lanes, both places
  // included; empty when no drive leads there.
  std::vector<kb::Vector3> Route(const Place& from, const Place& to, const std::vector<bool>& closed = {}) const;

 private:
  std::vector<std::vector<int>> LanesFromNodes() const;
};
