/*
 * Runs a sample level as a timed page: the end buttons are locked in Awake, Start shows and
 * reports the level, and a delayed call unlocks them. Each button then opens its own result popup
 * if that popup exists. The level number is static, so other pages can set it before this scene
 * loads.
 */
#include "samples/InGameSample.h"

#include "adframework/AdManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "samples/LevelCompleteSample.h"
#include "samples/LevelFailSample.h"

namespace {
void SetInteractable(kb::Button* button, bool on) {
  if (button) button->interactable = on;
}
}  // namespace

// Locked here, ahead of Start, so the level cannot be ended before the delay has run.
void InGameSample::Awake() {
  SetInteractable(LCBtn, false);
  SetInteractable(LFBtn, false);
}

void InGameSample::Start() {
  if (LevelTxt) LevelTxt->text = "Level" + std::to_string(CurrentLvl);
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::InGame, CurrentLvl, 0);
  Invoke(&InGameSample::EnableButtons, kButtonsAfter);
}

void InGameSample::EnableButtons() {
  SetInteractable(LCBtn, true);
  SetInteractable(LFBtn, true);
}

void InGameSample::LCClick() {
  if (LevelCompleteSample::instance) LevelCompleteSample::instance->Open();
}

void InGameSample::LFClick() {
  if (LevelFailSample::instance) LevelFailSample::instance->Open();
}

// Registered apart from the fields below because it belongs to the class, not to one component.
KB_REGISTER_STATICS(InGameSample) { kb::RegisterStaticField("InGameSample", "CurrentLvl", &InGameSample::CurrentLvl); }

KB_REGISTER_COMPONENT(InGameSample) {
  r.Field("LevelTxt", &InGameSample::LevelTxt)
      .Field("LCBtn", &InGameSample::LCBtn)
      .Field("LFBtn", &InGameSample::LFBtn)
      .Operation("LCClick", &InGameSample::LCClick)
      .Operation("LFClick", &InGameSample::LFClick);
}
