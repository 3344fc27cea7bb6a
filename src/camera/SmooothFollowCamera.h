#pragma once
// A camera that eases toward a point (`MoveBackPos`) and keeps looking at `target`: a view
// that glides after what it watches instead of being bolted to it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SmooothFollowCamera : public kb::Component {
 public:
  kb::Handle<kb::Transform> target;
  kb::Handle<kb::Transform> MoveBackPos;
  // Carried for the layout; the easing does not use them.
  float distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;
  bool isSideView = false;

  // Share of the remaining way covered per second.
  static constexpr float kEaseRate = 5;

 protected:
  void LateUpdate() override;
};
