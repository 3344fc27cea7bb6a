/*
 * Waits hidden until Open, then slides in and reports the failed level to the framework with a
 * score of 0. Both ways out load a scene and leave the level number alone.
 */
#include "samples/LevelFailSample.h"

#include "adframework/AdManager.h"
#include "effects/PopupSlide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "samples/InGameSample.h"

void LevelFailSample::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void LevelFailSample::Open() {
  gameObject()->SetActive(true);
  PopupSlide::SlideIn(PopUp);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::LFPage, InGameSample::CurrentLvl, 0);
}

// Reloads the active scene; CurrentLvl is static and unchanged, so the same level starts again.
void LevelFailSample::RetryBtnClick() { kb::SceneManager::LoadScene(kb::SceneManager::GetActiveScene().name()); }

void LevelFailSample::Close() { kb::SceneManager::LoadScene("MenuSample"); }

KB_REGISTER_COMPONENT(LevelFailSample) {
  r.Field("PopUp", &LevelFailSample::PopUp)
      .Operation("Open", &LevelFailSample::Open)
      .Operation("RetryBtnClick", &LevelFailSample::RetryBtnClick)
      .Operation("Close", &LevelFailSample::Close);
}
