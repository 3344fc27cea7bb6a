#pragma once
// Slide-in: each time the widget shows, it flies in from one side to its rest position.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

enum class eMOVE_MODE { Up = 0, Down = 1, Left = 2, Right = 3 };

class MoveTweenAnim : public kb::Component {
 public:
  eMOVE_MODE _moveMode = eMOVE_MODE::Up;
  float moveTime = 0.5f;
  float moveDelay = 0;
  float defaultValue = 1000;  // travel distance
  // The rest position; (0, 0, 0) means "not learned yet", so a widget resting exactly at
  // the origin learns it again each time.
  kb::Vector3 _InitialPosition;
  kb::Ease tweenType = kb::Ease::Spring;

 protected:
  void OnEnable() override;

 private:
  float StartCoordinate() const;
};
