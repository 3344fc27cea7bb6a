#include "menus/LevelSelectionHandler.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "state/AchievementPort.h"
#include "state/StaticVAriables.h"

namespace {
constexpr float kCarSelectionDelay = 0.1f;
}  // namespace

void LevelSelectionHandler::Awake() {
  Instance = this;
  // The page takes card presses from its creation on.
  StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
}

void LevelSelectionHandler::OnEnable() {
  if (!Instance) Instance = this;
}

void LevelSelectionHandler::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void LevelSelectionHandler::SceneSelectionToLoad(int val) {
  StaticVAriables::_iCurrentLevel = val;
  const std::string world = std::to_string(StaticVAriables::_iCurrentWorld);
  // The city list is checked last, so a number in both lists plays in the city.
  if (std::find(City1.begin(), City1.end(), val) != City1.end()) Scenetoload = "Village" + world;
  if (std::find(Village1.begin(), Village1.end(), val) != Village1.end()) Scenetoload = "City" + world;
  StaticVAriables::_SceneToLoad = Scenetoload;
}

void LevelSelectionHandler::EnableCarSelection() {
  Invoke(&LevelSelectionHandler::ShowCarSelection, kCarSelectionDelay);
  Achievements::ThirdCarUnlock();
  Achievements::UnLockAllcar();
}

void LevelSelectionHandler::ShowCarSelection() { kb::SceneManager::LoadScene("CarSelection"); }

KB_REGISTER_COMPONENT(LevelSelectionHandler) {
  r.Field("City1", &LevelSelectionHandler::City1)
      .Field("Village1", &LevelSelectionHandler::Village1)
      .Field("Scenetoload", &LevelSelectionHandler::Scenetoload)
      .Operation("SceneSelectionToLoad", &LevelSelectionHandler::SceneSelectionToLoad)
      .Operation("EnableCarSelection", &LevelSelectionHandler::EnableCarSelection);
}
