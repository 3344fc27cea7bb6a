#pragma once
// The missions' calls into the in-game HUD, in one place. The HUD sits above the missions, so
// the missions only see this port; the HUD plugs its side in (hud/MissionHudLink.cpp). Each
// call does nothing while nothing is plugged in or the scene has no HUD (levels driven
// headless without one, tests of the rules).

// Why an attempt failed, for the level-failed panel to say.
enum class eFAIL_REASON { None, Time, Traffic, FailZone, TooClose, TooFar };

class MissionHudPort {
 public:
  virtual ~MissionHudPort() = default;
  // The last objective is done: the HUD takes the car's control and shows the level-complete screen.
  virtual void LevelCompleted() = 0;
  // A time-out or a hit: the HUD raises the continue offer.
  virtual void RaiseContinueOffer(eFAIL_REASON why) = 0;
  // The car is in a traffic light's zone: show its colour (true = green).
  virtual void ShowSignal(bool green) = 0;
  // The car left the zone: hide both lights.
  virtual void HideSignal() = 0;
};

namespace MissionHud {

void Plug(MissionHudPort* hud);

void LevelCompleted();
void RaiseContinueOffer(eFAIL_REASON why);
void ShowSignal(bool green);
void HideSignal();

}  // namespace MissionHud
