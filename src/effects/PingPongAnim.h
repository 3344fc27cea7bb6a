#pragma once
// Endless ping-pong scaling at a set speed, started at the widget's first frame.

#include "platform/core/Component.h"

class PingPongAnim : public kb::Component {
 public:
  float AnimSpeed = 1;  // scale units per second; each layout sets its own
  float ScaleVal = 1.1f;

 protected:
  void Start() override;
};
