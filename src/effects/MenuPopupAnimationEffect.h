#pragma once
// Brings a menu page in piece by piece and, once it is in, hands the menu state to the page
// so its buttons start to act. While the page moves the state stays as the caller left it.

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
};
