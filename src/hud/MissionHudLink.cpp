// The HUD's side of the missions' port: their calls reach the HUD of the running scene.

#include "hud/UI_handlerScript.h"
#include "missions/MissionHud.h"

namespace {

class LiveHud final : public MissionHudPort {
 public:
  void LevelCompleted() override {
    if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->EnanbleLEvelCompleted();
  }
  void RaiseContinueOffer(eFAIL_REASON why) override {
    if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) {
      hud->NoteFailure(why);
      hud->Call_AddLife();
    }
  }
  void ShowSignal(bool green) override {
    if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->SetuiSignal(green);
  }
  void HideSignal() override {
    if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->deacivateSignal();
  }
};

LiveHud liveHud;
// Plugged in while the program starts, like the component registrations, so every program
// linked with the HUD has it.
[[maybe_unused]] const bool plugged = (MissionHud::Plug(&liveHud), true);

}  // namespace
