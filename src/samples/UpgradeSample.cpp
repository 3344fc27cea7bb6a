/*
 * Sits between level selection and the sample level: it shows the coins, reports the page and
 * starts the in-game scene on a car choice.
 */
#include "samples/UpgradeSample.h"

#include "adframework/AdManager.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "samples/SampleCoins.h"

void UpgradeSample::Start() {
  SampleCoins::Show(CoinsTxt);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1, 0);
}

void UpgradeSample::BackClick() { kb::SceneManager::LoadScene("LevelSelectionSample"); }

// The car's index is ignored; the level played is the one already in InGameSample::CurrentLvl.
void UpgradeSample::CarClick(int /*lvlIndex*/) { kb::SceneManager::LoadScene("InGameSample"); }

void UpgradeSample::WatchVideo() {
  if (AdManager::instance) AdManager::instance->ShowRewardVideoWithCallback([](bool) {});
}

// The counter is stored first, since Show reads it back for the label.
void UpgradeSample::AddCoins(int value) {
  SampleCoins::Add(value);
  SampleCoins::Show(CoinsTxt);
}

KB_REGISTER_COMPONENT(UpgradeSample) {
  r.Field("CoinsTxt", &UpgradeSample::CoinsTxt)
      .Operation("BackClick", &UpgradeSample::BackClick)
      .Operation("CarClick", &UpgradeSample::CarClick)
      .Operation("WatchVideo", &UpgradeSample::WatchVideo)
      .Operation("AddCoins", &UpgradeSample::AddCoins);
}
