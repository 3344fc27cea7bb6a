#include "missions/MissionHud.h"

namespace MissionHud {
namespace {
// Constant-initialised, so a HUD plugged in while the program starts finds it ready.
MissionHudPort* plugged = nullptr;
}  // namespace

void Plug(MissionHudPort* hud) { plugged = hud; }

void LevelCompleted() {
  if (plugged) plugged->LevelCompleted();
}

void RaiseContinueOffer(eFAIL_REASON why) {
  if (plugged) plugged->RaiseContinueOffer(why);
}

void ShowSignal(bool green) {
  if (plugged) plugged->ShowSignal(green);
}

void HideSignal() {
  if (plugged) plugged->HideSignal();
}

}  // namespace MissionHud
