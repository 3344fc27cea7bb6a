#pragma once
// Brings an in-game popup in and, once it is in, hands the game state to it so the HUD
// knows the panel is ready for its buttons. A popup runs one of its routines at a time: an
// entry started while the exit is still waiting keeps the popup up, and an exit ends an entry
// that has not handed the state over yet.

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
  void Restart(kb::Routine routine);

  kb::RoutineHandle running_;
};
