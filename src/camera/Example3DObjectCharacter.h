#pragma once
// A carousel driven by a swipe control: its items stand in a row along x, the row slides with
// the swipe position, and the item at that position steps forward while its neighbours step
// back by one place each, up to four places.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class SwipeControl;

class Example3DObjectCharacter : public kb::Component {
 public:
  static inline kb::Slot<Example3DObjectCharacter> mee;

  SwipeControl* swipeCtrl = nullptr;
  std::vector<kb::GameObject*> obj;
  float minXPos = 0;
  float maxXPos = 115;
  float xDist = 0;
  float swipeSmoothFactor = 1;
  float yy = 0;
  float xx = 0;
  float zz = 0;
  float zz1 = 0;

  // For a delayed call: glide back to the first item.
  void GoToFirstItem();
  void SetOpacityBasedOnEnabledLevels();

 protected:
  void Start() override;
  void Update() override;
};
