#pragma once
// Brings a menu page in piece by piece and, once it is in, hands the menu state to the page
// so its buttons start to act. While the page moves the state stays as the caller left it.
// A page runs one of its routines at a time: an entry started while the exit is still waiting
// keeps the page up, and an exit ends an entry that has not handed the state over yet.

#include <vector>

#include "platform/core/Component.h"
#include "state/GameEnums.h"

namespace kb {
class Image;
}

class MenuPopupAnimationEffect : public kb::Component {
 public:
  kb::Image* go_BGpanel = nullptr;  // optional
  std::vector<kb::GameObject*> PouUpobjects;

  void OnEntryAnimation(eMENU_STATE Nextstats);
  void OnExitAnimation();

 private:
  kb::Routine EntryRoutine(eMENU_STATE Nextstats);
  kb::Routine ExitRoutine();
  void Restart(kb::Routine routine);

  kb::RoutineHandle running_;
};
