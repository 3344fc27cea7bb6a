#pragma once
// An on-screen driving control: while the pointer is held down on it, it holds its input
// ("throttle", "brake", "left", "right"); releasing it, or the button being hidden or
// disabled, lets go. "drive" and "reverse" select the gear when pressed.
// Put it beside an Image (the hit area) on a canvas object.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace kb {

class DrivingButton : public Component, public PointerHandler {
 public:
  std::string action = "throttle";
  float value = 1;  // how far the input goes while held (0..1)

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  bool held() const { return !fingers_.empty(); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string Source() const;
  void LetGo();
  std::vector<int> fingers_;  // the fingers holding it: it lets go when the last one lifts
};

}  // namespace kb
