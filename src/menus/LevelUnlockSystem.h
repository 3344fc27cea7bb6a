#pragma once
// The level page's lock display: the coin label, each level card marked open or locked from
// the stored count of open levels (a locked card shows its lock, and a press on it does nothing),
// the card strip scrolled to the latest open level, and paging one card at a time.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Button;
class RectTransform;
class Text;
}  // namespace kb

class LevelUnlockSystem : public kb::Component {
 public:
  static inline kb::Slot<LevelUnlockSystem> Instance;

  int TotalLevelsCount = 0;
  // Card i is level i + 1: its own image takes the presses, child 1 is its lock.
  std::vector<kb::GameObject*> NewLevels;
  kb::RectTransform* _ScrollViewContent = nullptr;  // optional
  kb::Text* coinsText = nullptr;
  int index = 0;
  kb::Button* NextBtn = nullptr;
  kb::Button* PrevBtn = nullptr;

  void NextBtnClicked();
  void PrevBtnClicked();
  void SetUnlockedLevels();
  void SetLevelObjectsLock();
  void OpenLatestUnlockedLevel();
  void ButtonsDisplay();

  static void UpdateCoins(int amount);
  // The strip's x for the card of `cardIndex`, as the strip is laid out.
  static float StripOffsetFor(int cardIndex);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void SetCardOpen(kb::GameObject* card, bool open);
  static void Show(kb::Button* button, bool shown);
  static void ShowCard(kb::GameObject* card, bool shown);
  kb::GameObject* Card(int i) const;
  int CardCount() const { return static_cast<int>(NewLevels.size()); }
};
