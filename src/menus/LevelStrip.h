#pragma once
// The level page's card strip under the player's hands: a drag or a flick across it pages the
// cards (through the swipe control), the strip follows the finger and glides to the card
// shown, the small plates of the other levels jump to their card when pressed, and the arrow
// keys, the wheel and a gamepad's pad page as Next and Prev do. The paging itself is the lock
// display's: this only asks it for the next or the previous card.
//
// While a drag is under way the page takes no presses, so letting go over a card does not
// start its level.

#include <vector>

#include "platform/core/Component.h"

class LevelUnlockSystem;
class SwipeControl;

namespace kb {
class RectTransform;
}

class LevelStrip : public kb::Component {
 public:
  SwipeControl* swipe = nullptr;
  // The area that takes drags (screen rectangle of the swipe control).
  kb::RectTransform* area = nullptr;
  // Plate i stands for card i; its child "Lock" shows while that level is locked.
  std::vector<kb::GameObject*> plates;

  // A plate was pressed: show the card of that level.
  void ShowCard(int level);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool SetUp(LevelUnlockSystem& cards);
  void FitSwipeToScreen(LevelUnlockSystem& cards);
  void FollowPaging(LevelUnlockSystem& cards);
  void HoldPressesWhileDragging();
  void ReadKeys(LevelUnlockSystem& cards);
  void PlaceStrip(LevelUnlockSystem& cards);
  void MarkPlates();
  bool Dragging() const;

  bool ready_ = false;
  int lastIndex_ = 0;
  bool holdingPresses_ = false;
};
