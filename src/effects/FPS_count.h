#pragma once
// Frame counter: frames counted over intervals of about a second, shown on a label.

#include "platform/core/Component.h"

namespace kb {
class Text;
}

class FPS_count : public kb::Component {
 public:
  float timeleft = 0;  // so the very first frame closes an interval at once
  int frames = 0;
  float fps = 0;
  kb::Text* mText_fpsDisplay = nullptr;

 protected:
  void Update() override;
};
