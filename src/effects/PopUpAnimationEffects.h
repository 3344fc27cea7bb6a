#pragma once
// Brings an in-game popup in and, once it is in, hands the game state to it so the HUD
// knows the panel is ready for its buttons.

#include <vector>

#include "platform/core/Component.h"
#include "state/GameEnums.h"

namespace kb {
class Image;
}

class PopUpAnimationEffects : public kb::Component {
 public:
  std::vector<kb::GameObject*> PopUpObjects;
  kb::Image* BG_panel = nullptr;  // optional

  void OnEntryAnimation(eGAME_STATE nextstat);
  void OnExitAnimation();

 private:
  kb::Routine EntryRoutine(eGAME_STATE nextstat);
  kb::Routine ExitRoutine();
};
