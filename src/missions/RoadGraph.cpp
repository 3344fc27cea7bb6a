/*
 * Plans drives over a graph of one-way lanes. A world point is first turned into a Place on a lane
 * by Nearest or Near; DistancesFrom and Route then run one shared shortest-path search from such a
 * Place, and DriveLength combines the resulting table with a destination. Distances are measured
 * over the ground, ignoring height. The search functions check the graph through Fault before they
 * index into it, while the small accessors expect a valid lane number.
 */
#include "missions/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "platform/core/Engine.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

kb::Vector3 Flat(kb::Vector3 v) { return {v.x, 0.f, v.z}; }

// The nearest point to `p` on the segment a-b, over the ground, as the fraction along it.
float ClosestFraction(kb::Vector3 a, kb::Vector3 b, kb::Vector3 p) {
  // Projects p onto the segment: the dot product over the squared length is the fraction, clamped
  // to the ends. With a at x 0, b at x 10 and p at x 4, z 3 it is 40 / 100 = 0.4.
  kb::Vector3 ab = Flat(b - a);
  float len2 = ab.SqrMagnitude();
  // Both ends share one ground position, so the division would be by zero; the start stands for
  // the whole lane.
  if (len2 <= 0) return 0;
  return std::clamp(kb::Vector3::Dot(Flat(p - a), ab) / len2, 0.f, 1.f);
}

}  // namespace

bool kb::FieldTraits<RoadLane>::Read(FieldReader& r, RoadLane& v) {
  if (!r.IsList() || r.ListSize() != 2) return r.Fail("a lane as [from, to], two node numbers");
  if (!r.Element(0).ReadInt(v.from) || !r.Element(1).ReadInt(v.to)) return r.Fail("a lane as [from, to], two node numbers");
  return true;
}

std::string kb::FieldTraits<RoadLane>::Text(const RoadLane& v) {
  return "[" + std::to_string(v.from) + ", " + std::to_string(v.to) + "]";
}

RoadGraph* RoadGraph::Current() { return kb::Engine::Get().FindObjectOfType<RoadGraph>(); }

std::string RoadGraph::Fault() const {
  const int n = static_cast<int>(nodes.size());
  for (size_t i = 0; i < lanes.size(); ++i) {
    const RoadLane& l = lanes[i];
    // When both ends are bad the message names `from`; only the first faulty lane is reported.
    if (l.from < 0 || l.from >= n || l.to < 0 || l.to >= n)
      return "lane " + std::to_string(i) + " joins node " + std::to_string(l.from < 0 || l.from >= n ? l.from : l.to) +
             ", which the graph does not have (" + std::to_string(n) + " nodes)";
  }
  return "";
}

float RoadGraph::Length(int lane) const { return Flat(End(lane) - Start(lane)).Magnitude(); }

kb::Vector3 RoadGraph::Direction(int lane) const {
  kb::Vector3 d = Flat(End(lane) - Start(lane));
  float m = d.Magnitude();
  return m > 0 ? d * (1.f / m) : kb::Vector3{};
}

// Interpolates the unflattened nodes, so the point follows the lane's slope although t was found
// over the ground.
kb::Vector3 RoadGraph::PointOn(int lane, float t) const { return kb::Vector3::Lerp(Start(lane), End(lane), t); }

RoadGraph::Place RoadGraph::Nearest(kb::Vector3 point) const { return Nearest(point, {}, 180.f); }

RoadGraph::Place RoadGraph::Nearest(kb::Vector3 point, kb::Vector3 heading, float maxAngle) const {
  Place best;
  kb::Vector3 h = Flat(heading);
  // A heading without ground length, or a limit of 180 degrees or more, rules out no lane.
  const bool anyWay = h.SqrMagnitude() <= 0 || maxAngle >= 180.f;
  // Angles are compared by cosine, which falls as the angle grows: a limit of 60 degrees means a
  // dot product of at least 0.5. Both vectors must be of unit length for this.
  const float minCos = std::cos(maxAngle * kb::kDeg2Rad);
  if (!anyWay) h = h * (1.f / h.Magnitude());
  for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
    if (!anyWay) {
      kb::Vector3 d = Direction(i);
      // A lane of no length (where two lanes meet end to end) runs whichever way its neighbours do.
      if (d.SqrMagnitude() > 0 && kb::Vector3::Dot(d, h) < minCos) continue;
    }
    float t = ClosestFraction(Start(i), End(i), point);
    kb::Vector3 p = PointOn(i, t);
    float dist = Flat(p - point).Magnitude();
    // Strictly less, so of two equally near lanes the one with the lower number wins.
    if (dist < best.distance) best = {i, t, p, dist};
  }
  return best;
}

std::vector<RoadGraph::Place> RoadGraph::Near(kb::Vector3 point, float radius) const {
  std::vector<Place> out;
  for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
    float t = ClosestFraction(Start(i), End(i), point);
    kb::Vector3 p = PointOn(i, t);
    float dist = Flat(p - point).Magnitude();
    if (dist <= radius) out.push_back({i, t, p, dist});
  }
  return out;
}

// Lists for each node the lanes that leave it. The `from` numbers are used as indices unchecked,
// so the graph must have passed Fault first.
std::vector<std::vector<int>> RoadGraph::LanesFromNodes() const {
  std::vector<std::vector<int>> out(nodes.size());
  for (int i = 0; i < static_cast<int>(lanes.size()); ++i) out[static_cast<size_t>(lanes[static_cast<size_t>(i)].from)].push_back(i);
  return out;
}

namespace {

// Cost is infinite for a node no drive reaches; following `via` back from a reached node leads to
// the first one.
struct Search {
  std::vector<float> cost;  // per node
  std::vector<int> via;     // per node: the lane that reached it, -1 for the first
};

// Dijkstra's algorithm over the nodes. The car can only leave its lane at the far end, so the
// search starts there with the rest of that lane already paid: at t 0.25 on a lane 40 long, the
// first node costs 30. An empty `closed` closes nothing; otherwise it needs an entry for each
// lane.
Search ShortestDrives(const RoadGraph& g, const RoadGraph::Place& from, const std::vector<bool>& closed,
                      const std::vector<std::vector<int>>& out) {
  Search s{std::vector<float>(g.nodes.size(), kInfinity), std::vector<int>(g.nodes.size(), -1)};
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const size_t first = static_cast<size_t>(g.lanes[static_cast<size_t>(from.lane)].to);
  s.cost[first] = (1.f - from.t) * g.Length(from.lane);
  open.push({s.cost[first], static_cast<int>(first)});
  while (!open.empty()) {
    auto [c, node] = open.top();
    open.pop();
    // The queue cannot lower an entry's cost, so an improved node is pushed again and its older,
    // dearer entry is dropped here.
    if (c > s.cost[static_cast<size_t>(node)]) continue;
    for (int lane : out[static_cast<size_t>(node)]) {
      if (!closed.empty() && closed[static_cast<size_t>(lane)]) continue;
      const size_t next = static_cast<size_t>(g.lanes[static_cast<size_t>(lane)].to);
      float nc = c + g.Length(lane);
      // Only a real improvement is recorded. Lane lengths are never negative, so no loop can
      // undercut the first node, whose `via` stays -1; Route relies on that to stop.
      if (nc < s.cost[next]) {
        s.cost[next] = nc;
        s.via[next] = lane;
        open.push({nc, static_cast<int>(next)});
      }
    }
  }
  return s;
}

bool Usable(const RoadGraph& g, const RoadGraph::Place& p) {
  return p.valid() && p.lane < static_cast<int>(g.lanes.size()) && g.Fault().empty();
}

}  // namespace

std::vector<float> RoadGraph::DistancesFrom(const Place& from, const std::vector<bool>& closed) const {
  std::vector<float> out(lanes.size(), kInfinity);
  if (!Usable(*this, from)) return out;
  Search s = ShortestDrives(*this, from, closed, LanesFromNodes());
  // The entry for the lane the drive starts on is the cost of coming round to its beginning again,
  // not zero.
  for (size_t i = 0; i < lanes.size(); ++i) out[i] = s.cost[static_cast<size_t>(lanes[i].from)];
  return out;
}

float RoadGraph::DriveLength(const std::vector<float>& distances, const Place& from, const Place& to) const {
  if (!to.valid() || static_cast<size_t>(to.lane) >= distances.size()) return kInfinity;
  // Ahead on the same lane the drive is just the stretch between. Behind, it has to go round: from
  // t 0.75 to t 0.25 on a lane 40 long costs the distance to the lane's start plus 10.
  if (to.lane == from.lane && to.t >= from.t) return (to.t - from.t) * Length(to.lane);
  return distances[static_cast<size_t>(to.lane)] + to.t * Length(to.lane);
}

std::vector<kb::Vector3> RoadGraph::Route(const Place& from, const Place& to, const std::vector<bool>& closed) const {
  if (!Usable(*this, from) || !Usable(*this, to)) return {};
  if (from.lane == to.lane && to.t >= from.t) return {from.point, to.point};
  // The search tests only lanes taken out of a node, so the first and last lanes of the drive are
  // tested here.
  if (!closed.empty() && (closed[static_cast<size_t>(from.lane)] || closed[static_cast<size_t>(to.lane)])) return {};
  Search s = ShortestDrives(*this, from, closed, LanesFromNodes());
  const size_t entry = static_cast<size_t>(lanes[static_cast<size_t>(to.lane)].from);
  if (!std::isfinite(s.cost[entry])) return {};
  // The points are gathered from the destination backwards, through the entry node and each `via`
  // lane's start, then reversed.
  std::vector<kb::Vector3> back{to.point};
  for (size_t node = entry;;) {
    back.push_back(nodes[node]);
    int lane = s.via[node];
    if (lane < 0) break;
    node = static_cast<size_t>(lanes[static_cast<size_t>(lane)].from);
  }
  back.push_back(from.point);
  std::reverse(back.begin(), back.end());
  // Places at a lane's very end repeat its node; a repeated point is no part of the drive.
  back.erase(std::unique(back.begin(), back.end(),
                         [](kb::Vector3 a, kb::Vector3 b) { return kb::Vector3::Distance(a, b) < 1e-3f; }),
             back.end());
  return back;
}

KB_REGISTER_COMPONENT(RoadGraph) { r.Field("nodes", &RoadGraph::nodes).Field("lanes", &RoadGraph::lanes); }
