#pragma once
// The missions' calls into the in-game HUD, in one place. Each does nothing while the scene
// has no HUD (levels driven headless without one, tests of the rules).

// Why an attempt failed, for the level-failed panel to say.
enum class eFAIL_REASON { None, Time, Traffic, FailZone };

namespace MissionHud {

// The last objective is done: the HUD takes the car's control and shows the level-complete screen.
void LevelCompleted();
// A time-out or a hit: the HUD raises the continue offer.
void RaiseContinueOffer(eFAIL_REASON why);
// The car is in a traffic light's zone: show its colour (true = green).
void ShowSignal(bool green);
// The car left the zone: hide both lights.
void HideSignal();

}  // namespace MissionHud
