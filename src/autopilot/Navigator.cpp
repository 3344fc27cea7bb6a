#include "autopilot/Navigator.h"

#include "autopilot/LevelAudit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A car this close to a lane, facing its way within this angle, is on it.
constexpr float kOnLane = 3.f;
constexpr float kOnLaneAngle = 45.f;
// Leaving a bay or a yard: back on a lane this close, this well aligned.
constexpr float kJoined = 0.9f;
constexpr float kJoinedAngle = 20.f;
// Off the road the car may leave the lanes this far from a target.
constexpr float kReach = kTargetReach;
constexpr float kEntrySpacing = 3.f;
constexpr int kMostEntries = 60;
// A lane is closed when this much either side of it (beyond the car's half width) is blocked.
constexpr float kLaneSpare = 0.2f;
// Into a bay: the last stretch is straight, this long.
constexpr float kBayRunIn = 3.5f;
// Poses a search into a bay between parked cars may look at.
constexpr int kTightBayBudget = 150000;
// A drive through a gate goes on this far past it.
constexpr float kPastGate = 20.f;

kb::Vector3 Up(kb::Vector2 p) { return {p.x, 0.f, p.y}; }

}  // namespace

Navigator::Navigator(const RoadGraph& graph, const Obstacles& obstacles, const CarShape& car, float road)
    : graph_(graph), obstacles_(obstacles), car_(car), planner_(obstacles, car) {
  planner_.road = road;
  closed_.assign(graph_.lanes.size(), false);
  for (size_t i = 0; i < graph_.lanes.size(); ++i) {
    const int lane = static_cast<int>(i);
    if (graph_.Length(lane) <= 0) continue;
    // Each lane at its own height: a lane over a bridge is not closed by the river bank below.
    const float height = std::min(graph_.Start(lane).y, graph_.End(lane).y);
    closed_[i] = obstacles_.Crosses(Flat(graph_.Start(lane)), Flat(graph_.End(lane)), car_.width / 2 + kLaneSpare, height);
  }
}

bool Navigator::OnRoad(const Pose& car, RoadGraph::Place& place) const {
  kb::Vector2 f = car.forward();
  place = graph_.Nearest(Up(car.position()), {f.x, 0.f, f.y}, kOnLaneAngle);
  return place.valid() && place.distance <= kOnLane && !closed_[static_cast<size_t>(place.lane)];
}

std::vector<RoadGraph::Place> Navigator::Places(const Pose& car) const {
  std::vector<RoadGraph::Place> out;
  RoadGraph::Place nearest;
  if (!OnRoad(car, nearest)) return out;
  out.push_back(nearest);
  const kb::Vector2 f = car.forward();
  const float minCos = std::cos(kOnLaneAngle * kb::kDeg2Rad);
  for (const RoadGraph::Place& p : graph_.Near(Up(car.position()), kOnLane)) {
    if (p.lane == nearest.lane || closed_[static_cast<size_t>(p.lane)]) continue;
    const kb::Vector3 d = graph_.Direction(p.lane);
    if (d.SqrMagnitude() > 0 && Dot(Flat(d), f) < minCos) continue;
    out.push_back(p);
  }
  return out;
}

RoadGraph::Place Navigator::Nearer(const std::vector<RoadGraph::Place>& starts,
                                   const std::vector<RoadGraph::Place>& goals) const {
  // Where lanes part (a turn left and a turn right out of one lane), the car is on the one
  // that leads the shorter way on.
  RoadGraph::Place chosen = starts.front();
  float best = kInfinity;
  for (const RoadGraph::Place& from : starts) {
    const std::vector<float> distances = graph_.DistancesFrom(from, closed_);
    for (const RoadGraph::Place& to : goals) {
      const float length = graph_.DriveLength(distances, from, to) + 2 * from.distance;
      if (length < best) best = length, chosen = from;
    }
  }
  return chosen;
}

std::vector<kb::Vector2> Navigator::RoadPoints(const RoadGraph::Place& from, const RoadGraph::Place& to) const {
  std::vector<kb::Vector2> out;
  for (kb::Vector3 p : graph_.Route(from, to, closed_)) out.push_back(Flat(p));
  return out;
}

std::vector<kb::Vector2> Navigator::Onwards(const RoadGraph::Place& from, float metres) const {
  std::vector<kb::Vector2> out{Flat(from.point)};
  int lane = from.lane;
  float left = metres - (1.f - from.t) * graph_.Length(lane);
  out.push_back(Flat(graph_.End(lane)));
  while (left > 0) {
    // Straight on where the lanes part.
    const int node = graph_.lanes[static_cast<size_t>(lane)].to;
    const kb::Vector3 heading = graph_.Direction(lane);
    int next = -1;
    float straightest = -2;
    for (int i = 0; i < static_cast<int>(graph_.lanes.size()); ++i) {
      if (graph_.lanes[static_cast<size_t>(i)].from != node || closed_[static_cast<size_t>(i)]) continue;
      float c = kb::Vector3::Dot(graph_.Direction(i), heading);
      if (graph_.Length(i) <= 0) c = 1;
      if (c > straightest) straightest = c, next = i;
    }
    if (next < 0) break;
    lane = next;
    out.push_back(Flat(graph_.End(lane)));
    left -= graph_.Length(lane);
  }
  return out;
}

float Navigator::Length(const Plan& plan) {
  float length = 0;
  for (const Leg& leg : plan.legs)
    for (size_t i = 1; i < leg.points.size(); ++i) length += kb::Vector2::Distance(leg.points[i - 1], leg.points[i]);
  return length;
}

void Navigator::Append(std::vector<Leg>& legs, std::vector<Leg> more) {
  for (Leg& leg : more) {
    if (leg.points.size() < 2) continue;
    if (!legs.empty()) legs.back().stop = legs.back().reverse != leg.reverse;
    legs.push_back(std::move(leg));
  }
}

Plan Navigator::Through(const RoadGraph::Place& from, const Target& target) const {
  const std::vector<float> distances = graph_.DistancesFrom(from, closed_);
  RoadGraph::Place best;
  float bestLength = kInfinity;
  for (int i = 0; i < static_cast<int>(graph_.lanes.size()); ++i) {
    if (closed_[static_cast<size_t>(i)] || graph_.Length(i) <= 0) continue;
    float t0 = 0, t1 = 0;
    kb::Vector2 a = Flat(graph_.Start(i)), b = Flat(graph_.End(i));
    if (!target.area.Clip(a, b, t0, t1)) continue;
    float t = (t0 + t1) / 2;
    if (target.kind == TargetKind::Stop) {
      // As near the middle of the area as the lane goes.
      kb::Vector2 ab = b - a;
      t = std::clamp(Dot(target.area.centre - a, ab) / Dot(ab, ab), t0, t1);
    }
    RoadGraph::Place p{i, t, graph_.PointOn(i, t), 0};
    float length = graph_.DriveLength(distances, from, p);
    if (length < bestLength) bestLength = length, best = p;
  }
  Plan plan;
  if (!best.valid()) return plan;
  Leg leg;
  leg.points = RoadPoints(from, best);
  if (leg.points.empty()) return plan;
  if (target.kind == TargetKind::Pass) {
    std::vector<kb::Vector2> on = Onwards(best, kPastGate);
    leg.points.insert(leg.points.end(), on.begin() + 1, on.end());
    leg.stop = false;
  }
  if (leg.points.size() == 1) leg.points.push_back(leg.points.front());
  plan.legs.push_back(std::move(leg));
  plan.how = "along the lanes";
  return plan;
}

ManoeuvreGoal Navigator::GoalFor(const Target& target, std::vector<Leg>& finals) const {
  ManoeuvreGoal goal;
  finals.clear();
  if (target.kind == TargetKind::Park) {
    // Over the middle of the bay, either way round, driven in nose first or backed in.
    for (float turn : {0.f, kPi}) {
      Pose bay{target.area.centre.x, target.area.centre.y, target.area.heading + turn};
      bay = bay.Moved(-car_.bodyAhead);
      for (bool backing : {false, true}) {
        Pose before = bay.Moved(backing ? kBayRunIn : -kBayRunIn);
        if (!planner_.Clear(before, planner_.clearance) || !planner_.ClearLine(before, bay.position(), 0.1f)) continue;
        goal.poses.push_back(before);
        Leg in;
        in.points = {before.position(), bay.position()};
        in.reverse = backing;
        in.speedCap = manoeuvreSpeed * 0.6f;
        finals.push_back(in);
      }
    }
    if (goal.poses.empty()) {
      // No room for a straight run-in (a bay along the kerb between parked cars): the search
      // itself finds the way into the bay, backing and turning.
      for (float turn : {0.f, kPi}) {
        Pose bay{target.area.centre.x, target.area.centre.y, target.area.heading + turn};
        goal.poses.push_back(bay.Moved(-car_.bodyAhead));
      }
      goal.budget = kTightBayBudget;
    }
    return goal;
  }
  // Standing in (or driving through) the area: the car's middle inside it, the body clear.
  const Box2 area = target.area;
  const float inset = std::min(0.4f, std::min(area.half.x, area.half.y) * 0.5f);
  goal.accepts = [area, inset](const Pose& p) { return area.Contains(p.position(), -inset); };
  goal.towards = area.centre;
  return goal;
}

Plan Navigator::OffRoad(const Pose& car, const RoadGraph::Place* from, const Target& target) const {
  std::vector<Leg> finals;
  ManoeuvreGoal goal = GoalFor(target, finals);
  Plan plan;
  if (goal.poses.empty() && !goal.accepts) return plan;

  // Where the manoeuvre may begin: the car itself when near, and points of the lanes near the
  // target that the car can drive to.
  struct Start {
    ManoeuvreStart start;
    RoadGraph::Place place;
  };
  std::vector<Start> starts;
  const kb::Vector2 centre = target.area.centre;
  if (kb::Vector2::Distance(car.position(), centre) <= kReach * 1.5f || !from) starts.push_back({{car, 0.f}, {}});
  if (from) {
    const std::vector<float> distances = graph_.DistancesFrom(*from, closed_);
    for (int i = 0; i < static_cast<int>(graph_.lanes.size()); ++i) {
      const float length = graph_.Length(i);
      if (closed_[static_cast<size_t>(i)] || length <= 0) continue;
      for (float s = 0; s <= length; s += kEntrySpacing) {
        const float t = s / length;
        kb::Vector3 p = graph_.PointOn(i, t);
        if (kb::Vector2::Distance(Flat(p), centre) > kReach) continue;
        RoadGraph::Place place{i, t, p, 0};
        float drive = graph_.DriveLength(distances, *from, place);
        if (!std::isfinite(drive)) continue;
        Pose pose{p.x, p.z, HeadingOf(Flat(graph_.Direction(i)))};
        if (!planner_.Clear(pose, planner_.clearance)) continue;
        starts.push_back({{pose, drive}, place});
      }
    }
  }
  if (starts.empty()) return plan;
  // The cheapest few by road, each with its cost counted from the cheapest.
  std::sort(starts.begin(), starts.end(), [&](const Start& a, const Start& b) {
    return a.start.cost + kb::Vector2::Distance(a.start.pose.position(), centre) <
           b.start.cost + kb::Vector2::Distance(b.start.pose.position(), centre);
  });
  if (starts.size() > kMostEntries) starts.resize(kMostEntries);
  float cheapest = kInfinity;
  for (auto& s : starts) cheapest = std::min(cheapest, s.start.cost);
  std::vector<ManoeuvreStart> begin;
  for (auto& s : starts) begin.push_back({s.start.pose, s.start.cost - cheapest});

  Manoeuvre m = planner_.Plan(begin, goal);
  if (m.legs.empty() && m.start < 0) return plan;
  const Start& chosen = starts[static_cast<size_t>(m.start)];
  if (chosen.place.valid() && from) {
    Leg road;
    road.points = RoadPoints(*from, chosen.place);
    if (road.points.size() >= 2) plan.legs.push_back(std::move(road));
  }
  for (Leg& leg : m.legs) leg.speedCap = manoeuvreSpeed;
  Append(plan.legs, std::move(m.legs));
  if (!finals.empty()) {
    // The run-in from the pose the search reached.
    size_t k = 0;
    float nearest = kInfinity;
    for (size_t i = 0; i < goal.poses.size(); ++i) {
      float d = kb::Vector2::Distance(goal.poses[i].position(), m.end.position()) +
                std::fabs(AngleBetween(goal.poses[i].heading, m.end.heading));
      if (d < nearest) nearest = d, k = i;
    }
    Leg in = finals[k];
    in.points.front() = m.end.position();
    Append(plan.legs, {in});
  }
  if (!plan.legs.empty()) plan.legs.back().stop = true;
  plan.how = from && chosen.place.valid() ? "along the lanes, then off the road" : "off the road";
  return plan;
}

Plan Navigator::LeaveForRoad(const Pose& car, RoadGraph::Place& joined) const {
  ManoeuvreGoal goal;
  const RoadGraph& graph = graph_;
  const std::vector<bool>& closed = closed_;
  goal.accepts = [&graph, &closed](const Pose& p) {
    kb::Vector2 f = p.forward();
    RoadGraph::Place place = graph.Nearest(Up(p.position()), {f.x, 0.f, f.y}, kJoinedAngle);
    return place.valid() && place.distance <= kJoined && !closed[static_cast<size_t>(place.lane)];
  };
  goal.towards = Flat(graph_.Nearest(Up(car.position())).point);
  Plan plan;
  Manoeuvre m = planner_.Plan({{car, 0.f}}, goal);
  if (m.start < 0) return plan;
  kb::Vector2 f = m.end.forward();
  joined = graph_.Nearest(Up(m.end.position()), {f.x, 0.f, f.y}, kJoinedAngle);
  for (Leg& leg : m.legs) leg.speedCap = manoeuvreSpeed;
  plan.legs = std::move(m.legs);
  plan.how = "back onto the road";
  return plan;
}

Plan Navigator::ToTarget(const Pose& car, const Target& target) const {
  const std::vector<RoadGraph::Place> places = Places(car);
  const bool offRoadTarget = target.kind == TargetKind::Park;
  if (!places.empty()) {
    // Through the target along the lanes, from whichever lane under the car leads the shortest way.
    Plan plan;
    float shortest = kInfinity;
    for (const RoadGraph::Place& place : offRoadTarget ? std::vector<RoadGraph::Place>{} : places) {
      Plan through = Through(place, target);
      const float length = through.ok() ? Length(through) : kInfinity;
      if (length < shortest) shortest = length, plan = std::move(through);
    }
    if (!plan.ok()) {
      // Off the road near the target: from the lane under the car that leads nearest to it.
      RoadGraph::Place from = Nearer(places, graph_.Near(Up(target.area.centre), kReach));
      plan = OffRoad(car, &from, target);
    }
    return plan;
  }
  // Off the road: straight there when near, else back onto the road first.
  if (kb::Vector2::Distance(car.position(), target.area.centre) <= kReach) {
    Plan direct = OffRoad(car, nullptr, target);
    if (direct.ok()) return direct;
  }
  RoadGraph::Place joined;
  Plan leave = LeaveForRoad(car, joined);
  if (!leave.ok() || !joined.valid()) return leave;
  Pose back = car;
  if (!leave.legs.empty() && leave.legs.back().points.size() >= 2) {
    const auto& pts = leave.legs.back().points;
    back = {pts.back().x, pts.back().y, HeadingOf(Flat(graph_.Direction(joined.lane)))};
  }
  Plan on = offRoadTarget ? Plan{} : Through(joined, target);
  if (!on.ok()) on = OffRoad(back, &joined, target);
  if (!on.ok()) return on;
  Append(leave.legs, std::move(on.legs));
  leave.how += ", then " + on.how;
  return leave;
}

Plan Navigator::ToPoint(const Pose& car, const Pose& goal) const {
  Plan plan;
  const std::vector<RoadGraph::Place> places = Places(car);
  kb::Vector2 f = goal.forward();
  RoadGraph::Place to = graph_.Nearest(Up(goal.position()), {f.x, 0.f, f.y}, kOnLaneAngle);
  if (places.empty() || !to.valid()) return plan;
  const RoadGraph::Place from = Nearer(places, {to});
  Leg leg;
  leg.points = RoadPoints(from, to);
  leg.stop = false;
  if (leg.points.size() < 2) return plan;
  plan.legs.push_back(std::move(leg));
  plan.how = "along the lanes";
  return plan;
}

}  // namespace autopilot
