#pragma once
// Grow-in: each time the widget shows (or only the first time) it grows from nothing.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

class ScaleTweenAnim : public kb::Component {
 public:
  float AnimTime = 0.5f;
  float AnimDelay = 0;
  kb::Vector3 DefaultScaleValue = kb::Vector3::One();
  kb::Ease tweenType = kb::Ease::Spring;
  bool IsAnimOncePerSceneActive = false;
  int Animcount = 0;

 protected:
  void OnEnable() override;
};
