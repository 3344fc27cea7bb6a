#pragma once
// The settings page's full-screen switch: a press swaps between full screen and a window, and
// the choice is kept ("FullScreen", 1 or 0) for the next launch. Its label names the mode the
// game is in.

#include "platform/core/Component.h"

namespace kb {
class Text;
}

class FullScreenSwitch : public kb::Component {
 public:
  static inline const char* const kStoredKey = "FullScreen";
  kb::Text* label = nullptr;

  void Toggle();
  // Whether the player last chose full screen (read at launch by a windowed game).
  static bool StoredChoice();

 protected:
  void OnEnable() override;

 private:
  void Show();
};
