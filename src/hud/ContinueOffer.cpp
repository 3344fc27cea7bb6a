#include "hud/ContinueOffer.h"

#include <algorithm>

#include "adframework/AdManager.h"
#include "hud/UI_handlerScript.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CarController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

bool ContinueOffer::Step(float& fill) {
  if (fill >= 1) return true;
  fill = std::min(fill + kFillStep, 1.f);
  return false;
}

// The offer's operations belong to the HUD controller: the mission rules and the tailing
// bar reach them through UI_handlerScript::Instance.

void UI_handlerScript::NoteFailure(eFAIL_REASON why) {
  failReason_ = why;
  if (why != eFAIL_REASON::Time) return;
  // The attempt fails when the clock, rounded up, still reads one second; the player is
  // shown it run out.
  RunTimer = false;
  min = sec = 0;
  if (GameplayTimer) GameplayTimer->text = FormatTimer(0, 0);
}

void UI_handlerScript::Call_AddLife() {
  if (mg_LifeObj) mg_LifeObj->SetActive(true);
  Invoke(&UI_handlerScript::MakeCarUnControllable, ContinueOffer::kHoldCarDelay);
}

void UI_handlerScript::MakeCarUnControllable() {
  if (vehicleController) vehicleController->canControl = false;
  if (go_CarControls) go_CarControls->SetActive(false);
  RunTimer = false;
  isFillingImg = true;
}

void UI_handlerScript::MakeCarControlsEnable() {
  if (go_CarControls) go_CarControls->SetActive(true);
  if (vehicleController) vehicleController->canControl = true;
  RunTimer = true;
  isFillingImg = false;
  if (FillImage) FillImage->SetFillAmount(0);
  fillWithoutImage_ = 0;
}

void UI_handlerScript::PreLevelFail_FillImage() {
  float fill = FillImage ? FillImage->fillAmount : fillWithoutImage_;
  const bool ranOut = ContinueOffer::Step(fill);
  if (FillImage)
    FillImage->SetFillAmount(fill);
  else
    fillWithoutImage_ = fill;
  if (ranOut && StaticVAriables::mGameState != eGAME_STATE::LevelFailed) ShowLevelFailed();
}

void UI_handlerScript::OnBtn_Click(const std::string& BtnName) {
  if (BtnName == "Close") {
    if (mg_LifeObj) mg_LifeObj->SetActive(false);
    kb::Time::SetTimeScale(1);
    ShowLevelFailed();
  } else if (BtnName == "WatchVideoToContinue") {
    AdManager* manager = AdManager::instance.get();
    if (!manager) {
      kb::Log::Warning("UI_handlerScript: no framework manager, so no video to continue with");
      return;
    }
    // The callback may come after this scene is gone; it reaches the HUD only while this
    // very controller still runs.
    UI_handlerScript* self = this;
    manager->ShowRewardVideoWithCallback([self](bool rewarded) {
      if (UI_handlerScript::Instance.get() == self) self->OnContinueVideoResult(rewarded);
    });
  }
  // "Continue" has no action of its own; the countdown decides.
}

void UI_handlerScript::OnContinueVideoResult(bool rewarded) {
  if (!rewarded) return;
  // A reward that arrives after the offer ran out must not revive a level the player has
  // already seen fail.
  if (!ContinueOfferOpen() || StaticVAriables::mGameState == eGAME_STATE::LevelFailed) {
    kb::Log::Info("UI_handlerScript: the continue video ended after the offer had closed; level stays failed");
    return;
  }
  if (LevelManagerScript* level = LevelManagerScript::Instance.get()) level->Call_AddLifeAfterVideoSuccess();
  if (mg_LifeObj) mg_LifeObj->SetActive(false);
  failReason_ = eFAIL_REASON::None;
  MakeCarControlsEnable();
}

bool UI_handlerScript::ContinueOfferOpen() const { return mg_LifeObj ? mg_LifeObj->activeSelf() : isFillingImg; }

void UI_handlerScript::ResetAfterVidoe() {
  if (mg_LifeObj) mg_LifeObj->SetActive(false);
  // The car stays held, but the hidden countdown must not fail the level that goes on.
  isFillingImg = false;
  if (FillImage) FillImage->SetFillAmount(0);
  fillWithoutImage_ = 0;
  if (LevelManagerScript* level = LevelManagerScript::Instance.get()) level->Call_AddLifeAfterVideoSuccess();
}
