/*
 * Shows the sample coins, reports the page on Start and passes the chosen level on through
 * InGameSample's static field. The choice leads to the upgrade page first, not straight into the
 * level.
 */
#include "samples/LevelSelectionSample.h"

#include "adframework/AdManager.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "samples/InGameSample.h"
#include "samples/SampleCoins.h"

void LevelSelectionSample::Start() {
  SampleCoins::Show(CoinsTxt);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LvlSelection, 1, 0);
}

void LevelSelectionSample::BackClick() { kb::SceneManager::LoadScene("MenuSample"); }

void LevelSelectionSample::LevelClick(int LvlIndex) {
  // Stored before the scene changes; a static outlives this page's components.
  InGameSample::CurrentLvl = LvlIndex;
  kb::SceneManager::LoadScene("UpgradeSample");
}

void LevelSelectionSample::WatchVideo() {
  // The result is ignored: coins come through AddCoins, not from this video.
  if (AdManager::instance) AdManager::instance->ShowRewardVideoWithCallback([](bool) {});
}

void LevelSelectionSample::AddCoins(int value) {
  SampleCoins::Add(value);
  SampleCoins::Show(CoinsTxt);
}

KB_REGISTER_COMPONENT(LevelSelectionSample) {
  r.Field("CoinsTxt", &LevelSelectionSample::CoinsTxt)
      .Operation("BackClick", &LevelSelectionSample::BackClick)
      .Operation("LevelClick", &LevelSelectionSample::LevelClick)
      .Operation("WatchVideo", &LevelSelectionSample::WatchVideo)
      .Operation("AddCoins", &LevelSelectionSample::AddCoins);
}
