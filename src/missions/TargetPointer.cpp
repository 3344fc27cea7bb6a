/*
 * Points an arrow from the player car to whatever the level wants next. Start gathers the possible
 * goals below the level object once; LateUpdate then picks the current one from the game state
 * each frame, tests whether the camera already sees it, and either hides the arrow or places and
 * turns this object. Goals drop out as the game deactivates them, since only objects active in the
 * hierarchy are chosen.
 */
#include "missions/TargetPointer.h"

#include <cmath>

#include "missions/GAmeplayScript.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/scenefile/Registry.h"

namespace {

// The trigger handler's names and tags for a level's goals, and the tailed car's path.
const char* const kSlotHalves[] = {"Front", "Back"};
const char* const kPickup = "PickupArea";
const char* const kDrop = "DropArea";
const char* const kStartTag = "Start";
const char* const kEndTag = "End";
const char* const kTailedCar = "FollowAI/AiCar";

// Looks at direct children only, not deeper descendants.
bool HasChild(const kb::GameObject& g, const char* name) {
  for (const auto& c : g.children())
    if (c->name() == name) return true;
  return false;
}

// Visits a parent before its children and siblings in order, so each list keeps the hierarchy's
// order, which FirstShown depends on. An object that matches several tests enters several lists.
void Walk(kb::GameObject& g, TargetPointer::Goals& goals) {
  if (HasChild(g, kSlotHalves[0]) && HasChild(g, kSlotHalves[1])) goals.slots.push_back(&g);
  if (g.name() == kPickup) goals.pickups.push_back(&g);
  if (g.name() == kDrop) goals.drops.push_back(&g);
  if (g.CompareTag(kStartTag)) goals.starts.push_back(&g);
  if (g.CompareTag(kEndTag)) goals.ends.push_back(&g);
  for (const auto& c : g.children()) Walk(*c, goals);
}

kb::GameObject* FirstShown(const std::vector<kb::GameObject*>& list) {
  for (kb::GameObject* g : list)
    if (g && g->activeInHierarchy()) return g;
  return nullptr;
}

}  // namespace

// Adds to the lists without clearing them, so collecting twice into the same Goals would list each
// goal twice.
void TargetPointer::Goals::Collect(kb::GameObject& level) {
  Walk(level, *this);
  tailed = level.FindChild(kTailedCar);
}

kb::GameObject* TargetPointer::CurrentTarget(eLEVEL_TYPE kind, const Goals& goals,
                                             const std::vector<kb::GameObject*>& markers, bool started,
                                             ePassengerState passenger) {
  switch (kind) {
    case eLEVEL_TYPE::Parking:
      // Several slots are parked in the order they were laid out.
      return FirstShown(goals.slots);
    case eLEVEL_TYPE::CheckPoint:
      return FirstShown(markers);
    case eLEVEL_TYPE::Target_Based:
      // Any state but Oncar, a drop just begun included, aims at a pick-up area.
      return passenger == ePassengerState::Oncar ? FirstShown(goals.drops) : FirstShown(goals.pickups);
    case eLEVEL_TYPE::Time_Based:
      return started ? FirstShown(goals.ends) : FirstShown(goals.starts);
    case eLEVEL_TYPE::Tailing:
      return goals.tailed && goals.tailed->activeInHierarchy() ? goals.tailed : nullptr;
    default:
      return nullptr;
  }
}

bool TargetPointer::InSight(kb::Vector3 eye, kb::Vector3 forward, kb::Vector3 point, float nearDistance,
                            float halfAngleDegrees) {
  // Height is left out, so a high camera tilted down is judged by its ground heading alone. With a
  // near distance of 28 and a half angle of 32 degrees (cosine about 0.85), a point 20 ahead and
  // 10 aside gives 0.89 and is in sight; 20 ahead and 15 aside gives 0.8 and is not.
  kb::Vector3 to{point.x - eye.x, 0, point.z - eye.z};
  kb::Vector3 look{forward.x, 0, forward.z};
  const float distance = to.Magnitude();
  if (distance > nearDistance) return false;
  // The viewer stands on the point; there is no direction to compare and the division below would
  // be by zero.
  if (distance < 1e-3f) return true;
  const float lookLength = look.Magnitude();
  if (lookLength < 1e-3f) return true;  // looking straight down: what is near is seen
  const float cosine = kb::Vector3::Dot(to, look) / (distance * lookLength);
  return cosine >= std::cos(halfAngleDegrees * 3.14159265f / 180.f);
}

void TargetPointer::Start() {
  if (_goArrow == gameObject()) _goArrow = nullptr;  // the pointer must keep running while the arrow hides
  LevelManagerScript* level = LevelManagerScript::Instance.get();
  // The goals are gathered this once, so the level object must already be set when Start runs.
  if (level && level->_goCurrentLevelObject) goals_.Collect(*level->_goCurrentLevelObject);
  Show(false);
}

void TargetPointer::LateUpdate() {
  LevelManagerScript* level = LevelManagerScript::Instance.get();
  GAmeplayScript* car = GAmeplayScript::Instance.get();
  // Cleared first so that Target() gives null outside play. It stays set when the arrow hides
  // merely because the target is in sight.
  target_ = nullptr;
  if (!level || !car || StaticVAriables::mGameState != eGAME_STATE::GamePlay) return Show(false);
  // Gives the reference below an empty list to bind to when no level record is set, without
  // copying the markers each frame.
  static const std::vector<kb::GameObject*> kNoMarkers;
  const auto& markers = level->_curreLevelDatas ? level->_curreLevelDatas->_TargetsOnMap : kNoMarkers;
  target_ = CurrentTarget(StaticVAriables::mLevelstate, goals_, markers, car->mbStart, PassengerScript::mPassengerstate);
  if (!target_) return Show(false);

  const kb::Vector3 from = car->transform().position();
  const kb::Vector3 to = target_->transform().position();
  // Without a main camera the sight test is skipped and the arrow shows.
  if (const kb::Camera* eye = kb::Camera::main()) {
    if (InSight(eye->transform().position(), eye->transform().forward(), to, mfInSightDistance, mfViewHalfAngle))
      return Show(false);
  }
  // With x first, atan2 measures from +z toward +x: a target straight along +z gives 0 degrees,
  // one along +x gives 90. That suits an arrow pointing along its own +z.
  const float heading = std::atan2(to.x - from.x, to.z - from.z) * 180.f / 3.14159265f;
  transform().SetPosition({from.x, from.y + mfHeight, from.z});
  transform().SetRotation(kb::Quaternion::Euler(0, heading, 0));
  Show(true);
}

void TargetPointer::Show(bool on) {
  // Called every frame, so the arrow is touched only when its state really changes.
  if (_goArrow && _goArrow->activeSelf() != on) _goArrow->SetActive(on);
}

KB_REGISTER_COMPONENT(TargetPointer) {
  r.Field("_goArrow", &TargetPointer::_goArrow)
      .Field("mfHeight", &TargetPointer::mfHeight)
      .Field("mfInSightDistance", &TargetPointer::mfInSightDistance)
      .Field("mfViewHalfAngle", &TargetPointer::mfViewHalfAngle);
}
