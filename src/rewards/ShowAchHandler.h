#pragma once
// On a button: its presses open the achievements view through the framework manager.

#include "platform/core/Component.h"

class ShowAchHandler : public kb::Component {
 protected:
  void Start() override;
};
