#pragma once
// Press feedback: the button dips to 95 % on pointer down and springs back on a timer, so
// a quick tap still shows the whole dip.

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace kb {
class Image;
}

class ButtonClickAnimation : public kb::Component, public kb::PointerHandler {
 public:
  kb::Image* _img = nullptr;

  void OnPointerDown(const kb::PointerEvent& event) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  bool TakesPresses() const;
};
