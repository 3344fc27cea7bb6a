#pragma once
// A steady spinner about the object's own forward axis, on game time.

#include "platform/core/Component.h"

class Rotateobject : public kb::Component {
 public:
  enum class Direction { clockwise = 0, anticlockwise = 1 };

  float speed = 5;  // degrees per second
  Direction direction = Direction::clockwise;
  int directionmodifier = 1;

 protected:
  void OnEnable() override;
  void Update() override;
};
