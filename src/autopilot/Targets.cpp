/*
 * Turns the state of the running level into the one Target the car should head for. NextTarget
 * chooses a search by level type; the searches walk the active objects under the level, or under a
 * shown marker, and hand their find to Make, which measures it through TargetArea. A followed car
 * is the exception, its Target being filled in directly. Nothing is kept between calls, so each
 * answer reflects the scene and the rules at that moment, and an empty optional means there is
 * nothing to drive to.
 */
#include "autopilot/Targets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "missions/GAmeplayScript.h"
#include "missions/LevelManagerScript.h"
#include "missions/PassengerScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/StaticVAriables.h"

namespace autopilot {

namespace {

const kb::BoxCollider* TriggerOf(const kb::GameObject& g) {
  for (const kb::BoxCollider* b : g.GetComponents<kb::BoxCollider>())
    if (b->isTrigger) return b;
  return nullptr;
}

// Looks at direct children only and returns inactive ones too, so callers that care must test
// activity themselves.
kb::GameObject* Child(const kb::GameObject& g, const std::string& name) {
  for (auto& c : g.children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// Every active object below `root` (itself included), depth first in authored order.
void Walk(kb::GameObject& root, std::vector<kb::GameObject*>& out) {
  // An inactive object hides its whole subtree, so the searches never see anything below it.
  if (!root.activeInHierarchy()) return;
  out.push_back(&root);
  for (auto& c : root.children()) Walk(*c, out);
}

std::vector<kb::GameObject*> ActiveBelow(kb::GameObject* root) {
  std::vector<kb::GameObject*> out;
  if (root) Walk(*root, out);
  return out;
}

// A slot is known by its two active halves, not by tag or name; with either half inactive, Slot
// passes over it.
bool IsSlot(const kb::GameObject& g) {
  kb::GameObject* front = Child(g, "Front");
  kb::GameObject* back = Child(g, "Back");
  return front && back && front->activeInHierarchy() && back->activeInHierarchy();
}

std::optional<Target> Make(TargetKind kind, kb::GameObject* object, const std::string& what) {
  Target t;
  // A null object or one without a measurable area gives no target, so a Target made here always
  // has its area set.
  if (!object || !TargetArea(*object, t.area)) return std::nullopt;
  t.kind = kind;
  t.object = object;
  t.label = what + " " + object->name();
  return t;
}

std::optional<Target> Slot(kb::GameObject* level) {
  for (kb::GameObject* g : ActiveBelow(level))
    if (IsSlot(*g)) return Make(TargetKind::Park, g, "slot");
  return std::nullopt;
}

std::optional<Target> Checkpoint(const LevelManagerScript& rules) {
  if (!rules._curreLevelDatas) return std::nullopt;
  for (kb::GameObject* marker : rules._curreLevelDatas->_TargetsOnMap) {
    if (!marker || !marker->activeInHierarchy()) continue;
    for (kb::GameObject* g : ActiveBelow(marker))
      if (g->CompareTag("Checkpoint") && TriggerOf(*g)) return Make(TargetKind::Pass, g, "checkpoint " + marker->name());
    // The first active marker decides: if it holds no tagged trigger the answer is none, and later
    // markers are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Target> Tagged(kb::GameObject* level, const std::string& tag, TargetKind kind) {
  for (kb::GameObject* g : ActiveBelow(level))
    if (g->CompareTag(tag) && TriggerOf(*g)) return Make(kind, g, tag);
  return std::nullopt;
}

std::optional<Target> Named(kb::GameObject* level, const std::string& name) {
  for (kb::GameObject* g : ActiveBelow(level))
    if (g->name() == name && TriggerOf(*g)) return Make(TargetKind::Stop, g, name);
  return std::nullopt;
}

}  // namespace

kb::GameObject* TailedCar() {
  // Found the way the tailing bar finds it.
  kb::GameObject* tailed = kb::GameObject::Find("FollowAI/AiCar");
  return tailed && tailed->activeInHierarchy() ? tailed : nullptr;
}

std::optional<Target> RunEnd() {
  LevelManagerScript* rules = LevelManagerScript::Instance.get();
  GAmeplayScript* car = GAmeplayScript::Instance.get();
  if (!rules || !car) return std::nullopt;
  return car->mbStart ? Tagged(rules->_goCurrentLevelObject, "End", TargetKind::Pass)
                      : Tagged(rules->_goCurrentLevelObject, "Start", TargetKind::Pass);
}

bool TargetArea(const kb::GameObject& object, Box2& area) {
  if (IsSlot(object)) {
    // The slot is taken by standing over both its halves: the box round the two.
    Box2 front = Box2::Of(*TriggerOf(*Child(object, "Front")));
    Box2 back = Box2::Of(*TriggerOf(*Child(object, "Back")));
    Pose slot = PoseOf(object);
    area.centre = (front.centre + back.centre) * 0.5f;
    area.heading = slot.heading;
    const float apart = kb::Vector2::Distance(front.centre, back.centre);
    // Half the distance between centres plus half a box reaches the outer edges: centres 2.4 apart
    // with half lengths of 1.2 give 1.2 + 1.2 = 2.4, a box 4.8 long. With unequal halves the
    // larger size is used at both ends.
    area.half = {std::max(front.half.x, back.half.x), apart / 2 + std::max(front.half.y, back.half.y)};
    return true;
  }
  if (const kb::BoxCollider* box = TriggerOf(object)) {
    area = Box2::Of(*box);
    return true;
  }
  return false;
}

std::optional<Target> NextTarget() {
  LevelManagerScript* rules = LevelManagerScript::Instance.get();
  GAmeplayScript* car = GAmeplayScript::Instance.get();
  // An empty target list ends the search for every level type, even if zones or slots are still
  // active in the scene.
  if (!rules || !car || rules->_LevelTargetsobjects.empty()) return std::nullopt;
  kb::GameObject* level = rules->_goCurrentLevelObject;
  switch (StaticVAriables::mLevelstate) {
    case eLEVEL_TYPE::Parking:
      return Slot(level);
    case eLEVEL_TYPE::CheckPoint:
      return Checkpoint(*rules);
    case eLEVEL_TYPE::Time_Based:
      return RunEnd();
    case eLEVEL_TYPE::Tailing: {
      // Behind the car followed all the way (through the start zone too, which lies on its way).
      kb::GameObject* tailed = TailedCar();
      if (tailed) {
        Target t;
        t.kind = TargetKind::Follow;
        t.object = tailed;
        // A fixed-size box at the car's present pose, so no trigger is needed on it; the area is
        // out of date once that car moves on.
        t.area = Box2::Car(PoseOf(*tailed), 4.2f, 1.8f);
        t.label = "car " + tailed->name();
        return t;
      }
      // With no active car to follow, the level is driven as a plain run between its start and end
      // zones.
      return RunEnd();
    }
    case eLEVEL_TYPE::Target_Based:
      return PassengerScript::mPassengerstate == ePassengerState::Oncar ? Named(level, "DropArea")
                                                                         : Named(level, "PickupArea");
    default:
      return std::nullopt;
  }
}

}  // namespace autopilot
