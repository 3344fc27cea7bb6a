#pragma once
// The turntable's turn: the object turns about its own vertical axis by a fixed step every
// frame (not every second), so it turns faster where frames come faster.

#include "platform/core/Component.h"

class CarRotationScript : public kb::Component {
 public:
  static constexpr float kDegreesPerFrame = -0.3f;

 protected:
  void Update() override;
};
