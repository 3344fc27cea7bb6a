#pragma once
// On a button: its presses open the leaderboards (here the best-times board) through the
// framework manager.

#include "platform/core/Component.h"

class ShowLBHandler : public kb::Component {
 protected:
  void Start() override;
};
