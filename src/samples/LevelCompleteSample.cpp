/*
 * Shows a sample reward and reports the finished level with its score when opened. A rewarded
 * video doubles the amount held in the popup and refreshes the label. The ways out all load a
 * scene, and the static level number carries progress across that load.
 */
#include "samples/LevelCompleteSample.h"

#include <limits>

#include "adframework/AdManager.h"
#include "effects/PopupSlide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "samples/InGameSample.h"

void LevelCompleteSample::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

// Called on opening and again after doubling, so the label follows LvlCompleteCoins.
void LevelCompleteSample::ShowReward() {
  if (CoinsTxt) CoinsTxt->text = "Reward:" + std::to_string(LvlCompleteCoins);
}

void LevelCompleteSample::Open() {
  gameObject()->SetActive(true);
  ShowReward();
  PopupSlide::SlideIn(PopUp);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LCPage, InGameSample::CurrentLvl, score);
}

void LevelCompleteSample::WatchVideoDoubleReward() {
  if (!AdManager::instance) return;
  AdManager::instance->ShowRewardVideoWithCallback([](bool rewarded) {
    // The popup may be gone when the video ends, so the callback captures nothing and looks it up
    // through the slot.
    LevelCompleteSample* popup = instance.get();
    if (!rewarded || !popup) return;
    // Doubles 1000 to 2000; an amount above 1073741823 stays as it is, since doubling it would
    // overflow an int.
    if (popup->LvlCompleteCoins <= std::numeric_limits<int>::max() / 2) popup->LvlCompleteCoins *= 2;
    popup->ShowReward();
  });
}

void LevelCompleteSample::NextBtnClick() {
  // Raised before the reload, so InGameSample's Start in the new scene reads the next level: 3
  // becomes 4 and shows as "Level4".
  InGameSample::CurrentLvl += 1;
  kb::SceneManager::LoadScene(kb::SceneManager::GetActiveScene().name());
}

void LevelCompleteSample::RetryBtnClick() { kb::SceneManager::LoadScene(kb::SceneManager::GetActiveScene().name()); }

void LevelCompleteSample::Close() { kb::SceneManager::LoadScene("MenuSample"); }

KB_REGISTER_COMPONENT(LevelCompleteSample) {
  r.Field("LvlCompleteCoins", &LevelCompleteSample::LvlCompleteCoins)
      .Field("score", &LevelCompleteSample::score)
      .Field("CoinsTxt", &LevelCompleteSample::CoinsTxt)
      .Field("PopUp", &LevelCompleteSample::PopUp)
      .Operation("Open", &LevelCompleteSample::Open)
      .Operation("WatchVideoDoubleReward", &LevelCompleteSample::WatchVideoDoubleReward)
      .Operation("NextBtnClick", &LevelCompleteSample::NextBtnClick)
      .Operation("RetryBtnClick", &LevelCompleteSample::RetryBtnClick)
      .Operation("Close", &LevelCompleteSample::Close);
}
