#pragma once
// The sample in-game page: shows the sample level, reports it to the framework, and after
// 3 s lets the player end it won or lost.

#include "platform/core/Component.h"

namespace kb {
class Button;
class Text;
}  // namespace kb

class InGameSample : public kb::Component {
 public:
  static inline int CurrentLvl = 0;
  static constexpr float kButtonsAfter = 3.f;

  kb::Text* LevelTxt = nullptr;
  kb::Button* LCBtn = nullptr;
  kb::Button* LFBtn = nullptr;

  void LCClick();
  void LFClick();
  void EnableButtons();

 protected:
  void Awake() override;
  void Start() override;
};
