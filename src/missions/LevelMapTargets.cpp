// What the minimap shows of a level: its goals (checkpoint markers, parking slots, pick-up and
// drop areas, the end zone, the tailing target) and its traffic. A goal's blip shows while its
// object does, so the map points at the current goal: the next checkpoint, the area that waits.

#include <algorithm>
#include <string>
#include <vector>

#include "camera/MapHandler.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "state/StaticVAriables.h"

namespace {

// The trigger handler's names and tags for the level's goals.
const char* const kSlotHalf = "Front";
const char* const kGoalNames[] = {"PickupArea", "DropArea"};
const char* const kEndTag = "End";
const char* const kTailingTarget = "FollowAI/AiCar";

void Collect(kb::GameObject& g, std::vector<kb::GameObject*>& goals, std::vector<kb::GameObject*>& traffic) {
  if (g.CompareTag(MapHandler::kTrafficTag)) traffic.push_back(&g);
  if (g.CompareTag(kEndTag)) goals.push_back(&g);
  if (g.name() == kSlotHalf && g.parent()) goals.push_back(g.parent());
  for (const char* name : kGoalNames)
    if (g.name() == name) goals.push_back(&g);
  for (const auto& child : g.children()) Collect(*child, goals, traffic);
}

void AddOnce(std::vector<kb::GameObject*>& list, kb::GameObject* g) {
  if (g && std::find(list.begin(), list.end(), g) == list.end()) list.push_back(g);
}

}  // namespace

void LevelManagerScript::RegisterMapTargets() {
  MapHandler* map = MapHandler::Instance.get();
  if (!map || !_goCurrentLevelObject) return;
  std::vector<kb::GameObject*> found, traffic, goals;
  Collect(*_goCurrentLevelObject, found, traffic);
  if (_curreLevelDatas)
    for (kb::GameObject* marker : _curreLevelDatas->_TargetsOnMap) AddOnce(goals, marker);
  for (kb::GameObject* g : found) AddOnce(goals, g);
  if (StaticVAriables::mLevelstate == eLEVEL_TYPE::Tailing) AddOnce(goals, kb::GameObject::Find(kTailingTarget));
  // Traffic first, so the goals' blips are drawn over the cars'.
  map->InitilaizeMapDatas(traffic);
  map->InitilaizeMapDatas(goals);
}
