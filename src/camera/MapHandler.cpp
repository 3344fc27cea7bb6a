/*
 * Makes map blips for world objects, pairs the two by their index in two lists, and shows or hides
 * the map with the game state. InitilaizeMapDatas records the objects and hands them to
 * createIndicator; CheckForDestroyedObjects takes one pair out again. Update drives ShowMap, and
 * isPause tells createIndicator whether a new blip starts out hidden.
 */
#include "camera/MapHandler.h"

#include "camera/Blip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "state/StaticVAriables.h"

void MapHandler::Awake() {
  if (!Instance) Instance = this;
}

void MapHandler::OnDisable() {
  // The slot is cleared just by its holder, so disabling a second handler leaves the first one in
  // place.
  if (Instance == this) Instance = nullptr;
}

// Adds to the lists without clearing them, so passing the same object twice tracks it twice.
void MapHandler::InitilaizeMapDatas(const std::vector<kb::GameObject*>& objects) {
  for (kb::GameObject* obj : objects) {
    _ObjectsForMap.push_back(obj);
    createIndicator(obj);
  }
}

void MapHandler::createIndicator(kb::GameObject* obj) {
  const bool traffic = obj && obj->CompareTag(kTrafficTag) && !_TrafficBlipTemplate.name.empty();
  const std::string& look = traffic ? _TrafficBlipTemplate.name : _BlipTemplate.name;
  kb::GameObject* blip = kb::Instantiate(look, _BlipParent);
  if (!blip) {
    kb::Log::Error("MapHandler: the blip template \"", look, "\" did not build");
    return;
  }
  blip->transform().SetLocalScale({1, 1, 1});
  // Named after what it follows, so the map reads in the tree as what it shows.
  if (obj) blip->SetName(obj->name());
  if (auto* follower = blip->GetComponent<Blip>()) follower->Follow(obj);
  _UIObjectsIndicatingEnemies.push_back(blip);
  // Made while the map is hidden, it waits for the map to show.
  blip->SetActive(!isPause);
}

void MapHandler::CheckForDestroyedObjects(kb::GameObject* obj) {
  // The index found here has to fit both lists, so blip and object are erased at the same k; only
  // the first match goes.
  for (size_t k = 0; k < _ObjectsForMap.size(); ++k) {
    if (_ObjectsForMap[k] != obj) continue;
    if (k >= _UIObjectsIndicatingEnemies.size()) return;
    kb::GameObject* blip = _UIObjectsIndicatingEnemies[k];
    _UIObjectsIndicatingEnemies.erase(_UIObjectsIndicatingEnemies.begin() + static_cast<long>(k));
    if (blip) kb::Destroy(blip);
    _ObjectsForMap.erase(_ObjectsForMap.begin() + static_cast<long>(k));
    return;
  }
}

void MapHandler::DestroyAll() {
  while (!_UIObjectsIndicatingEnemies.empty()) {
    kb::GameObject* blip = _UIObjectsIndicatingEnemies.back();
    _UIObjectsIndicatingEnemies.pop_back();
    if (blip) kb::Destroy(blip);
  }
}

// Level 5 gives 1 + 2 = 3 and level 4 gives 0 + 2 = 2.
int MapHandler::getLevelVal() { return LevelVal(StaticVAriables::_iCurrentLevel); }

void MapHandler::Update() {
  // Outside GamePlay the map is hidden anew each frame, but on return it is shown just once, so a
  // blip switched off during play is not forced back on.
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) {
    isPause = true;
    ShowMap(false);
  } else if (isPause) {
    isPause = false;
    ShowMap(true);
  }
}

void MapHandler::ShowMap(bool on) {
  if (_PlayerUI) _PlayerUI->SetActive(on);
  if (_BaseUI) _BaseUI->SetActive(on);
  for (kb::GameObject* blip : _UIObjectsIndicatingEnemies)
    if (blip) blip->SetActive(on);
}

KB_REGISTER_COMPONENT(MapHandler) {
  r.Field("_BlipTemplate", &MapHandler::_BlipTemplate)
      .Field("_TrafficBlipTemplate", &MapHandler::_TrafficBlipTemplate)
      .Field("_PlayerUI", &MapHandler::_PlayerUI)
      .Field("_BaseUI", &MapHandler::_BaseUI)
      .Field("_BlipParent", &MapHandler::_BlipParent)
      .Field("_ObjectsForMap", &MapHandler::_ObjectsForMap)
      .Field("_UIObjectsIndicatingEnemies", &MapHandler::_UIObjectsIndicatingEnemies)
      .Field("isPause", &MapHandler::isPause)
      .Operation("DestroyAll", &MapHandler::DestroyAll);
}
