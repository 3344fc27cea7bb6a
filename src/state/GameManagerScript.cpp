#include "state/GameManagerScript.h"

#include "platform/scenefile/Registry.h"
#include "state/AchievementPort.h"
#include "state/StaticVAriables.h"

namespace {
constexpr int kTenthLevel = 10;
}  // namespace

void GameManagerScript::Awake() {
  // Set on creation, before any first frame, so the level setup and the HUD already see play.
  StaticVAriables::mGameState = eGAME_STATE::GamePlay;
}

void GameManagerScript::Start() {
  Instance = this;
  if (StaticVAriables::_iCurrentLevel != kTenthLevel) return;
  Achievements::firstatemptTenthlevel();
}

KB_REGISTER_COMPONENT(GameManagerScript) {}
