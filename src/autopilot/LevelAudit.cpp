/*
 * Finds faults in a map's levels by reading the built object trees of its scene. AuditLevels takes
 * the first level manager and road graph in the trees, measures the cars once, then runs one
 * LevelCheck per level in the manager's order. The checks append to one shared list, and a fault
 * in one does not stop the next, except that a level without objectives ends there. Levels share
 * the same trees, so the checks climb an object's parents to tell whether it would be there while
 * the level plays.
 */
#include "autopilot/LevelAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "autopilot/Geometry.h"
#include "missions/LevelData.h"
#include "missions/LevelManagerScript.h"
#include "missions/RoadGraph.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/scenefile/Registry.h"

namespace autopilot {

namespace {

// A car's body over the road: from a little over the ground to its roof, measured from the
// start point's height (start points sit a little over the road).
constexpr float kBodyBelowStart = 0.3f;
constexpr float kBodyAboveStart = 1.2f;
// Used when there is no car source, or when no template yields a solid box.
constexpr float kUsualLength = 4.2f;
constexpr float kUsualWidth = 1.8f;

using Visit = std::function<void(kb::GameObject&)>;

// Parent first, then children, switched-off objects included. A visit must not add or remove
// objects, as the loops over the child lists are still running.
void Each(kb::GameObject& g, const Visit& visit) {
  visit(g);
  for (auto& c : g.children()) Each(*c, visit);
}

void EachOf(const std::vector<std::unique_ptr<kb::GameObject>>& roots, const Visit& visit) {
  for (auto& r : roots) Each(*r, visit);
}

template <class T>
T* First(const std::vector<std::unique_ptr<kb::GameObject>>& roots) {
  T* found = nullptr;
  EachOf(roots, [&](kb::GameObject& g) {
    // The walk cannot be cut short, so this test keeps the first match in tree order. The result
    // is null when nothing matches.
    if (!found) found = g.GetComponent<T>();
  });
  return found;
}

// An object counts as below itself.
bool Below(const kb::GameObject& g, const kb::GameObject& top) {
  for (const kb::GameObject* p = &g; p; p = p->parent())
    if (p == &top) return true;
  return false;
}

// Shown once its level is set up: its own flag and its parents' up to the level object (which
// the level manager shows), or up to the root for the map's own objects.
bool ShownWith(const kb::GameObject& g, const kb::GameObject* level) {
  for (const kb::GameObject* p = &g; p; p = p->parent()) {
    // Tested before the flag, so a level object that is still switched off does not hide its own
    // contents.
    if (p == level) return true;
    if (!p->activeSelf()) return false;
  }
  return true;
}

const kb::BoxCollider* TriggerOf(const kb::GameObject& g) {
  for (const kb::BoxCollider* b : g.GetComponents<kb::BoxCollider>())
    if (b->isTrigger) return b;
  return nullptr;
}

kb::GameObject* ChildNamed(const kb::GameObject& g, const std::string& name) {
  for (auto& c : g.children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// Rounds to whole metres: a target 40.3 m off is over the 40 m limit yet reads "40 m".
std::string Metres(float m) {
  char b[24];
  std::snprintf(b, sizeof b, "%.0f m", static_cast<double>(m));
  return b;
}

struct Body {
  float length = kUsualLength;
  float width = kUsualWidth;
};

// The biggest body among the cars the map spawns.
Body BiggestCar(const LevelManagerScript& manager, kb::SceneSource* cars) {
  Body biggest;
  if (!cars) return biggest;
  bool any = false;
  for (const kb::TemplateRef& ref : manager._goCars) {
    // The built car lives for this pass of the loop only; just its two measures are kept.
    std::unique_ptr<kb::GameObject> car = ref.name.empty() ? nullptr : cars->BuildTemplate(ref.name);
    if (!car) continue;
    for (const kb::BoxCollider* box : car->GetComponents<kb::BoxCollider>()) {
      if (box->isTrigger) continue;
      // The first body found replaces the usual size even if smaller: 3.8 by 1.6 (6.08) is taken
      // over 4.2 by 1.8 (7.56). After that only a larger footprint wins.
      if (!any || box->size.z * box->size.x > biggest.length * biggest.width) biggest = {box->size.z, box->size.x};
      any = true;
      break;
    }
  }
  return biggest;
}

// Holds references to the trees, the level list and the output, so it must not outlive them;
// AuditLevels runs it as a temporary.
class LevelCheck {
 public:
  LevelCheck(std::string name, kb::GameObject& level, const std::vector<std::unique_ptr<kb::GameObject>>& roots,
             const std::vector<kb::GameObject*>& levels, const RoadGraph* graph, Body car, std::vector<std::string>& out)
      : name_(std::move(name)), level_(level), roots_(roots), levels_(levels), graph_(graph), car_(car), out_(out) {}

  void Run() {
    LevelData* data = level_.GetComponent<LevelData>();
    // Must come first: the code below reads front(), which is undefined on an empty list.
    if (!data || data->_LevelTargets._levelObjects.empty()) return Fault("has no objectives: nothing can win it");
    const LevelTargets& targets = data->_LevelTargets;
    Objectives(targets);
    const eLEVEL_TYPE kind = targets._levelObjects.front()._LevelType;
    if (kind == eLEVEL_TYPE::CheckPoint) Markers(targets);
    if (kind == eLEVEL_TYPE::Tailing) Tailing();
    // Null when the map has no graph or a broken one; AuditLevels has then said so once for the
    // whole map.
    if (graph_) Reach(targets);
    Start(targets);
  }

 private:
  void Fault(const std::string& what) { out_.push_back(name_ + ": " + what); }

  void Objectives(const LevelTargets& targets) {
    const auto& all = targets._levelObjects;
    const eLEVEL_TYPE kind = all.front()._LevelType;
    const std::string first = kb::FieldTraits<eLEVEL_TYPE>::Text(kind);
    for (size_t i = 1; i < all.size(); ++i)
      if (all[i]._LevelType != kind)
        Fault("objective " + std::to_string(i) + " is " + kb::FieldTraits<eLEVEL_TYPE>::Text(all[i]._LevelType) +
              " while objective 0 is " + first + ": the rules serve only objective 0's kind, so it is never done");
    // Objective 0's kind decides, but the count of every objective is tested, so one of another
    // kind can get two lines.
    if (kind == eLEVEL_TYPE::Target_Based || kind == eLEVEL_TYPE::Tailing)
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i]._iTargetCount != 1)
          Fault("objective " + std::to_string(i) + " (" + first + ") counts " + std::to_string(all[i]._iTargetCount) +
                ": it must count 1, " +
                (kind == eLEVEL_TYPE::Tailing ? "the tail ends in its end zone" : "the drop does not give the car back"));
  }

  void Markers(const LevelTargets& targets) {
    if (targets._TargetsOnMap.empty()) return Fault("is a checkpoint level without checkpoint markers (_TargetsOnMap)");
    for (size_t i = 0; i < targets._TargetsOnMap.size(); ++i)
      if (!targets._TargetsOnMap[i]) Fault("checkpoint marker " + std::to_string(i) + " is missing");
  }

  void Tailing() {
    // The tailing bar finds both by these names: the car among what the level shows, the
    // bar anywhere in the scene (the HUD shows it for a tailing level).
    bool target = false, bar = false;
    EachOf(roots_, [&](kb::GameObject& g) {
      // Comes before the Shown test, so a bar in a switched-off panel still counts, while one
      // belonging to another level does not.
      if (g.CompareTag("NeedleBar") && !UnderOtherLevel(g)) bar = true;
      if (!Shown(g)) return;
      if (g.name() == "AiCar" && g.parent() && g.parent()->name() == "FollowAI") target = true;
    });
    if (!target) Fault("is a tailing level without its car to follow (FollowAI/AiCar)");
    if (!bar) Fault("is a tailing level without the distance bar (an object tagged NeedleBar)");
  }

  bool UnderOtherLevel(const kb::GameObject& g) const {
    // The level list holds this level too and may have null entries; both are passed over.
    for (kb::GameObject* other : levels_)
      if (other && other != &level_ && Below(g, *other)) return true;
    return false;
  }

  // Shown while this level plays: the map's own objects and this level's, not other levels'.
  bool Shown(const kb::GameObject& g) const { return !UnderOtherLevel(g) && ShownWith(g, &level_); }

  void Reach(const LevelTargets& targets) {
    auto check = [&](const std::string& what, kb::Vector3 at) {
      RoadGraph::Place p = graph_->Nearest(at);
      // Exactly kTargetReach still passes. An invalid place has no distance to print, hence the
      // word "far" in its message.
      if (!p.valid() || p.distance > kTargetReach)
        Fault("the " + what + " is " + (p.valid() ? Metres(p.distance) : std::string("far")) +
              " from the nearest lane of the road graph: no road leads there");
    };
    Each(level_, [&](kb::GameObject& g) {
      if (!ShownWith(g, &level_)) return;
      const std::string path = g.Path();
      // A slot is known by its two direct children and needs no trigger, so it is tested before
      // the return for objects without one.
      if (ChildNamed(g, "Front") && ChildNamed(g, "Back")) check("parking slot " + path, g.transform().position());
      const kb::BoxCollider* trigger = TriggerOf(g);
      if (!trigger) return;
      // The box centre is local to its object; a zone whose box is offset must be measured where
      // the box lies in the world.
      const kb::Vector3 centre = g.transform().TransformPoint(trigger->center);
      if (g.CompareTag("Start") || g.CompareTag("End")) check(g.tag() + " zone " + path, centre);
      if (g.name() == "PickupArea" || g.name() == "DropArea") check(g.name() + " " + path, centre);
    });
    // Markers are taken from the list, not the walk above, so those outside the level's own tree
    // are checked too. Null entries are left to Markers.
    for (kb::GameObject* marker : targets._TargetsOnMap)
      if (marker) check("checkpoint " + marker->Path(), marker->transform().position());
  }

  void Start(const LevelTargets& targets) {
    if (!targets._StartPOS) return Fault("has no start point (_StartPOS)");
    const kb::GameObject& start = *targets._StartPOS;
    const Pose pose = PoseOf(start);
    const float y = start.transform().position().y;
    const Box2 body = Box2::Car(pose, car_.length, car_.width);
    EachOf(roots_, [&](kb::GameObject& g) {
      if (!Shown(g)) return;
      for (const kb::BoxCollider* box : g.GetComponents<kb::BoxCollider>()) {
        const bool failZone = box->isTrigger && g.CompareTag("LevelFailCollider");
        // Other triggers do not block a car, so only solid boxes and fail zones go on.
        if (box->isTrigger && !failZone) continue;
        const Box2 b = Box2::Of(*box);
        // With the start at height 0.5 the body spans 0.2 to 1.7: a kerb topping out at 0.1 or a
        // beam starting at 4 is passed over. Fail zones skip this test and count at whatever
        // height they lie.
        if (!failZone && (b.top <= y - kBodyBelowStart || b.bottom >= y + kBodyAboveStart)) continue;
        if (!Overlap(body, b)) continue;
        // Each overlapping box gets its own line, so one start point can be reported several
        // times.
        Fault("its start point " + start.Path() + " is inside " + (failZone ? "the fail zone " : "the solid ") + g.Path() +
              (failZone ? ": the level is lost as it starts" : ": the car cannot stand there"));
      }
    });
  }

  std::string name_;
  kb::GameObject& level_;
  const std::vector<std::unique_ptr<kb::GameObject>>& roots_;
  const std::vector<kb::GameObject*>& levels_;
  const RoadGraph* graph_;
  Body car_;
  std::vector<std::string>& out_;
};

std::string LevelName(const std::string& scene, size_t index, const kb::GameObject& level) {
  // The index is a place in the manager's list, not a level number. With a list of 3 and 7, index
  // 1 gives "level 7" and index 2 falls back to "level object 2", as does an unknown scene. The
  // reference keeps the chosen temporary vector alive.
  const auto& list = scene == "City1" ? LevelManagerScript::CityLevels()
                     : scene == "Village1" ? LevelManagerScript::VillageLevels()
                                           : std::vector<int>{};
  const std::string which = index < list.size() ? "level " + std::to_string(list[index])
                                                : "level object " + std::to_string(index);
  return scene + ": " + which + " (" + level.Path() + ")";
}

}  // namespace

std::vector<std::string> AuditLevels(const std::string& scene, const std::vector<std::unique_ptr<kb::GameObject>>& roots,
                                     kb::SceneSource* cars) {
  std::vector<std::string> out;
  LevelManagerScript* manager = First<LevelManagerScript>(roots);
  // Without a level manager there are no levels to check, and the result is empty, just as when no
  // fault is found.
  if (!manager) return out;
  const RoadGraph* graph = First<RoadGraph>(roots);
  if (!graph) {
    out.push_back(scene + ": the map has no road graph (RoadGraph): no target can be checked against its roads");
  } else if (std::string fault = graph->Fault(); !fault.empty()) {
    out.push_back(scene + ": the road graph is broken: " + fault);
    // Dropped so that no target is measured against broken lanes; the other checks still run.
    graph = nullptr;
  }
  const Body car = BiggestCar(*manager, cars);
  for (size_t i = 0; i < manager->_goLevelData.size(); ++i) {
    kb::GameObject* level = manager->_goLevelData[i];
    if (!level) {
      // Reported and passed over, because LevelCheck needs a real object; the index still counts
      // it, so later levels keep their numbers.
      out.push_back(scene + ": level object " + std::to_string(i) + " is missing");
      continue;
    }
    LevelCheck(LevelName(scene, i, *level), *level, roots, manager->_goLevelData, graph, car, out).Run();
  }
  return out;
}

}  // namespace autopilot
