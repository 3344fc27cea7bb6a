#pragma once
// Forces full screen once per installation: off and on again on the first launch, then
// never touches the display mode again.

#include "platform/core/Component.h"

class FullScreenController : public kb::Component {
 public:
  void ShowFullScreen();

 protected:
  void Awake() override;
};
