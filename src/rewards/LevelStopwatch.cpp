/*
 * Adds up frame time while the game state is GamePlay and reports the total once, on the first
 * update that sees LevelComplete. Time spent in other states is not counted.
 */
#include "rewards/LevelStopwatch.h"

#include "adframework/AdManager.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"
#include "rewards/AchivementHandlerScript.h"
#include "state/StaticVAriables.h"

void LevelStopwatch::Update() {
  if (Reported) return;
  switch (StaticVAriables::mGameState) {
    case eGAME_STATE::GamePlay: DrivingSeconds += kb::Time::deltaTime(); break;
    case eGAME_STATE::LevelComplete: ReportWin(); break;
    default: break;
  }
}

void LevelStopwatch::ReportWin() {
  // Set before reporting and never cleared here, so later frames in LevelComplete do not submit
  // the time again.
  Reported = true;
  if (AdManager::instance) AdManager::instance->SubmitLevelTime(StaticVAriables::_iCurrentLevel, DrivingSeconds);
  if (AchivementHandlerScript* checks = AchivementHandlerScript::Instance()) {
    checks->UnlockFifithLevel();
    checks->UnlockTwelthLevel();
    checks->UnlockTwentythLevel();
    checks->UnLockAllLevels();
  }
}

KB_REGISTER_COMPONENT(LevelStopwatch) {
  r.Field("DrivingSeconds", &LevelStopwatch::DrivingSeconds).Field("Reported", &LevelStopwatch::Reported);
}
