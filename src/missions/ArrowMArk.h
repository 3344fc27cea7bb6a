#pragma once
// A guidance marker that blinks for as long as it exists: `go_arrow` stays as authored for the
// first `Delay` seconds, then is hidden and shown in turn, `Delay` seconds each, on the scaled
// clock whatever the game state.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class ArrowMArk : public kb::Component {
 public:
  kb::GameObject* go_arrow = nullptr;
  float Delay = 0.5f;

  kb::Routine ArrowGlimp();

 protected:
  void Start() override;
};
