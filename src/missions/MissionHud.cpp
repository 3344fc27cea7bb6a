#include "missions/MissionHud.h"

// The in-game HUD is not part of this build yet; until it is, the missions run without one.

namespace MissionHud {

void LevelCompleted() {}
void RaiseContinueOffer() {}
void ShowSignal(bool) {}
void HideSignal() {}

}  // namespace MissionHud
