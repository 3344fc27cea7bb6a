#pragma once
// Pulsing: once shown (after an optional delay) the widget breathes between 1 and a target
// scale, by default a linear ping-pong to 1.1.

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class LoopScaleTweenAnim : public kb::Component {
 public:
  float _xx = 1.1f;
  float _yy = 1.1f;
  float _time = 0.5f;
  float _delay = 0;
  kb::Ease _easetype = kb::Ease::Linear;
  kb::LoopKind _looptype = kb::LoopKind::PingPong;

  void StartLoop();

 protected:
  void OnEnable() override;
};
