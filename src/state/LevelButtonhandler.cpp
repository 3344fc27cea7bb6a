#include "state/LevelButtonhandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "state/LevelPagePort.h"
#include "state/StaticVAriables.h"

namespace {
// Levels past the unlockable range are open from the first launch.
constexpr int kLastLockableLevel = 25;
}  // namespace

void LevelButtonhandler::Start() {
  // Every card does this, so before any press the loading screen already names the map of
  // the latest open level (the page's Play button relies on it).
  if (LevelPagePort* page = Page()) page->SceneSelectionToLoad(kb::Prefs::GetInt("UnlockedLevels"));
}

void LevelButtonhandler::OnButtonClick(int value) {
  // While the page is still sliding in, presses are not meant for it yet.
  if (StaticVAriables::mMenuState != eMENU_STATE::LevelSelection) return;
  if (!IsOpen(value)) return;
  StaticVAriables::_iCurrentLevel = value;
  if (LevelPagePort* page = Page()) page->SceneSelectionToLoad(value);
  kb::SceneManager::LoadScene("LoadingScene");
}

bool LevelButtonhandler::IsOpen(int level) {
  return level > kLastLockableLevel || level <= kb::Prefs::GetInt("UnlockedLevels");
}

LevelPagePort* LevelButtonhandler::Page() const {
  return gameObject()->GetComponentInParent<LevelPagePort>();
}

KB_REGISTER_COMPONENT(LevelButtonhandler) { r.Operation("OnButtonClick", &LevelButtonhandler::OnButtonClick); }
