#pragma once
// The first-run driving tutorial: eight pointers at the HUD's controls, shown one at a
// time with a line of explanation. The panel's own wiring sets `count` and calls
// ChangeTutorial; its OK button hands back to the HUD for good.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kb {
class Text;
}

class TutorialScript : public kb::Component {
 public:
  std::vector<kb::GameObject*> Arrows;  // 8 pointers, step 0 first
  kb::Text* _Tutorialtext = nullptr;
  int count = 0;

  static constexpr int kSteps = 8;
  // The explanation of a step, or nullptr outside 0..7.
  static const char* TextOf(int step);

  void Onbuttonclick(const std::string& btnName);
  void ChangeTutorial();
  // The panel's "next tip" wiring: moves `count` on by one, up to the last step, and shows it.
  void NextStep();
};
