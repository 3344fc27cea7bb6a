#include "missions/MissionHud.h"

#include "hud/UI_handlerScript.h"

namespace MissionHud {

void LevelCompleted() {
  if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->EnanbleLEvelCompleted();
}

void RaiseContinueOffer(eFAIL_REASON why) {
  if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) {
    hud->NoteFailure(why);
    hud->Call_AddLife();
  }
}

void ShowSignal(bool green) {
  if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->SetuiSignal(green);
}

void HideSignal() {
  if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->deacivateSignal();
}

}  // namespace MissionHud
