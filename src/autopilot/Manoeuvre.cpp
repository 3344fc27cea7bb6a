/*
 * Searches for a drivable path over poses of the rear axle, taking up next the one with the lowest
 * cost so far plus a weighted straight-line distance to the goal. A pose taken up is tested
 * against the goal, then for a straight run to it, and only then spreads into short arcs checked
 * against the obstacles. Nodes name their parent by index in one growing list, from which the path
 * is read back. Arcs move the rear axle, while goals, collision checks and finished legs use the
 * car's origin, so poses are converted between the two.
 */
#include "autopilot/Manoeuvre.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

namespace autopilot {

namespace {

// One move of the search: an arc this long, at one of a few locks, forward or back.
constexpr float kStep = 1.2f;
constexpr float kSample = 0.4f;  // the body is checked this often along a move
// Odd, so that the middle index is straight. The lock cost in Plan and the default lock of
// ManoeuvreNode both write that index as a plain 2 and must follow a change here.
constexpr int kLocks = 5;        // full left, half left, straight, half right, full right
constexpr float kUsableLock = 0.9f;
// Poses closer than this (metres, radians) count as the same place.
constexpr float kCell = 0.4f;
constexpr int kHeadings = 72;
// What a manoeuvre's parts cost, in metres of driving.
constexpr float kReverseFactor = 1.6f;
constexpr float kGearChange = 3.f;
constexpr float kLockCost = 0.08f;
constexpr float kLockChange = 0.15f;
// The heuristic is weighted: a little longer manoeuvres, found far sooner.
constexpr float kGreed = 1.4f;

// A goal this far straight ahead or behind is driven to in one go.
constexpr float kShotRange = 8.f;

// Packs cell, heading and gear into one key. Floor puts x = -0.1 in cell -1 rather than 0, and the
// 5 degree heading index, at most 71, fits with the gear bit in the low 8 bits.
std::int64_t KeyOf(const Pose& p, bool reverse) {
  auto ix = static_cast<std::int64_t>(std::floor(p.x / kCell));
  auto iz = static_cast<std::int64_t>(std::floor(p.z / kCell));
  float h = std::fmod(p.heading, 2 * kPi);
  if (h < 0) h += 2 * kPi;
  // A tiny negative angle plus a full turn can round to exactly a full turn, giving index 72; the
  // remainder brings it back to 0.
  auto ih = static_cast<std::int64_t>(h / (2 * kPi) * kHeadings) % kHeadings;
  return ((ix & 0xFFFFF) << 28) ^ ((iz & 0xFFFFF) << 8) ^ (ih << 1) ^ (reverse ? 1 : 0);
}

// The rear axle after driving `s` metres (negative: backing) at curvature `k` (positive: right).
Pose Drive(const Pose& p, float k, float s) {
  if (std::fabs(k) < 1e-6f) return p.Moved(s);
  float h = p.heading + k * s;
  // Heading 0 faces +z. From there k = 0.2 and s = 1.2 turn the car 0.24 rad and move it about
  // 0.14 in x and 1.19 in z.
  return {p.x + (std::cos(p.heading) - std::cos(h)) / k, p.z + (std::sin(h) - std::sin(p.heading)) / k, h};
}

}  // namespace

// Appends the end of the straight run as a child of `index` and returns its index, or -1 when no
// goal pose can be reached so.
int ManoeuvrePlanner::StraightShot(const ManoeuvreNode& node, int index, std::vector<ManoeuvreNode>& nodes, const ManoeuvreGoal& goal) const {
  const Pose origin = node.rear.Moved(-car_.rearAxle());
  for (const Pose& g : goal.poses) {
    if (std::fabs(AngleBetween(origin.heading, g.heading)) > goal.turn) continue;
    const kb::Vector2 d = g.position() - origin.position();
    const float along = Dot(d, origin.forward());
    const float across = Dot(d, origin.right());
    // A straight run cannot correct a sideways error, so only half the reach is allowed for it.
    // Runs shorter than one step are left to the ordinary moves.
    if (std::fabs(across) > goal.reach / 2 || std::fabs(along) > kShotRange || std::fabs(along) < kStep) continue;
    const Pose end = origin.Moved(along);
    if (!ClearLine(origin, end.position(), clearance)) continue;
    ManoeuvreNode n = node;
    n.rear = end.Moved(car_.rearAxle());
    n.parent = index;
    n.reverse = along < 0;
    n.g = node.g + std::fabs(along) * (n.reverse ? kReverseFactor : 1.f) + (node.reverse != n.reverse ? kGearChange : 0.f);
    nodes.push_back(n);
    return static_cast<int>(nodes.size()) - 1;
  }
  return -1;
}

bool ManoeuvrePlanner::Clear(const Pose& origin, float margin) const {
  // The margin is wanted on both sides, hence twice: 0.3 m makes the box 0.6 m longer and wider.
  return !obstacles_.Hits(Box2::Car(origin, car_.length + 2 * margin, car_.width + 2 * margin, car_.bodyAhead), road);
}

bool ManoeuvrePlanner::ClearLine(const Pose& from, kb::Vector2 to, float margin) const {
  const float length = kb::Vector2::Distance(from.position(), to);
  for (float s = 0; s <= length; s += kSample) {
    kb::Vector2 p = from.position() + (to - from.position()) * (length > 0 ? s / length : 0.f);
    if (!Clear({p.x, p.y, from.heading}, margin)) return false;
  }
  // The samples can stop short of the end: over 1 m they fall at 0, 0.4 and 0.8, so the end is
  // checked by itself.
  return Clear({to.x, to.y, from.heading}, margin);
}

Manoeuvre ManoeuvrePlanner::Plan(const std::vector<ManoeuvreStart>& starts, const ManoeuvreGoal& goal) const {
  Manoeuvre none;
  if (starts.empty() || (goal.poses.empty() && !goal.accepts)) return none;
  const float rearOffset = car_.rearAxle();
  auto toRear = [&](const Pose& origin) { return origin.Moved(rearOffset); };
  auto toOrigin = [&](const Pose& rear) { return rear.Moved(-rearOffset); };

  // The search stays within a box round the starts and the goals.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  auto include = [&](kb::Vector2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
  };
  for (auto& s : starts) include(s.pose.position());
  for (auto& p : goal.poses) include(p.position());
  if (goal.accepts) include(goal.towards);
  minX -= roam, maxX += roam, minZ -= roam, maxZ += roam;

  auto heuristic = [&](const Pose& origin) {
    if (goal.poses.empty()) return kb::Vector2::Distance(origin.position(), goal.towards);
    float best = 1e9f;
    for (auto& p : goal.poses) best = std::min(best, kb::Vector2::Distance(origin.position(), p.position()));
    return best;
  };
  auto reached = [&](const Pose& origin) {
    if (goal.accepts) return goal.accepts(origin);
    for (auto& p : goal.poses)
      if (kb::Vector2::Distance(origin.position(), p.position()) <= goal.reach &&
          std::fabs(AngleBetween(origin.heading, p.heading)) <= goal.turn)
        return true;
    return false;
  };

  std::vector<ManoeuvreNode> nodes;
  std::unordered_map<std::int64_t, float> best;
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
    ManoeuvreNode n;
    n.rear = toRear(starts[static_cast<size_t>(i)].pose);
    n.g = starts[static_cast<size_t>(i)].cost;
    n.start = i;
    nodes.push_back(n);
    open.push({n.g + kGreed * heuristic(starts[static_cast<size_t>(i)].pose), static_cast<int>(nodes.size()) - 1});
  }

  // Curvature is tan(steer) / wheelbase: 30 degrees of lock, cut to 27, on a 2.5 m wheelbase gives
  // about 0.2, a radius near 4.9 m.
  const float kMax = std::tan(car_.maxSteer * kUsableLock * kb::kDeg2Rad) / car_.wheelBase;
  int found = -1;
  int looked = 0;
  // A goal can raise the planner's budget but not lower it.
  const int most = std::max(budget, goal.budget);
  while (!open.empty() && looked < most) {
    const int index = open.top().second;
    open.pop();
    // A copy, because the pushes below may reallocate `nodes`.
    const ManoeuvreNode node = nodes[static_cast<size_t>(index)];
    const std::int64_t key = KeyOf(node.rear, node.reverse);
    // A cell may be queued several times before it is taken up; later entries that are no cheaper
    // are dropped here. Starts are exempt, so two in one cell are both looked at.
    if (auto it = best.find(key); it != best.end() && it->second <= node.g && node.parent >= 0) continue;
    best[key] = node.g;
    ++looked;
    if (reached(toOrigin(node.rear))) {
      found = index;
      break;
    }
    // A goal straight ahead or behind, the car already turned its way: drive straight to it.
    if (int shot = StraightShot(node, index, nodes, goal); shot >= 0) {
      found = shot;
      break;
    }
    for (int back = 0; back < 2; ++back) {
      for (int lock = 0; lock < kLocks; ++lock) {
        const float k = kMax * static_cast<float>(lock - kLocks / 2) / static_cast<float>(kLocks / 2);
        const float sign = back ? -1.f : 1.f;
        bool clear = true;
        Pose next = node.rear;
        // The slack keeps the third sample when 0.4 added up three times lands just above 1.2;
        // without it the arc would end at 0.8.
        for (float s = kSample; s <= kStep + 1e-4f; s += kSample) {
          next = Drive(node.rear, k, sign * s);
          if (!Clear(toOrigin(next), clearance)) {
            clear = false;
            break;
          }
        }
        if (!clear) continue;
        const kb::Vector2 p = next.position();
        if (p.x < minX || p.x > maxX || p.y < minZ || p.y > maxZ) continue;
        // Backing at full lock after a straight move costs 1.92 + 0.16 + 0.30 = 2.38, and 3 more
        // if the gear changes.
        float g = node.g + kStep * (back ? kReverseFactor : 1.f) + kLockCost * static_cast<float>(std::abs(lock - 2)) +
                  kLockChange * static_cast<float>(std::abs(lock - node.lock));
        if (node.parent >= 0 && node.reverse != static_cast<bool>(back)) g += kGearChange;
        const std::int64_t nextKey = KeyOf(next, back);
        if (auto it = best.find(nextKey); it != best.end() && it->second <= g) continue;
        ManoeuvreNode n{next, g, index, lock, static_cast<bool>(back), node.start};
        nodes.push_back(n);
        open.push({g + kGreed * heuristic(toOrigin(next)), static_cast<int>(nodes.size()) - 1});
      }
    }
  }
  if (found < 0) return none;

  // Back from the goal to the start, then cut into legs where the gear changes.
  std::vector<int> chain;
  for (int i = found; i >= 0; i = nodes[static_cast<size_t>(i)].parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  Manoeuvre m;
  m.start = nodes[static_cast<size_t>(chain.front())].start;
  m.cost = nodes[static_cast<size_t>(found)].g;
  m.end = toOrigin(nodes[static_cast<size_t>(found)].rear);
  // A start already at the goal is a chain of one: no legs, but `start` is set, which tells it
  // from a failed search.
  for (size_t i = 1; i < chain.size(); ++i) {
    const ManoeuvreNode& n = nodes[static_cast<size_t>(chain[i])];
    if (m.legs.empty() || m.legs.back().reverse != n.reverse) {
      Leg leg;
      leg.reverse = n.reverse;
      // A new leg repeats the point where the last one ended, so the legs join and have at least
      // two points.
      leg.points.push_back(toOrigin(nodes[static_cast<size_t>(chain[i - 1])].rear).position());
      m.legs.push_back(leg);
    }
    m.legs.back().points.push_back(toOrigin(n.rear).position());
  }
  return m;
}

}  // namespace autopilot
