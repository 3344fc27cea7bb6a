#include "hud/TutorialScript.h"

#include "hud/UI_handlerScript.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"

namespace {
// Blanks are part of the texts: the panel's labels were laid out around them.
constexpr const char* kTexts[TutorialScript::kSteps] = {
    " Steer to Move Around",
    "Accelerate to Pick Up Speed",
    " Tap and Hold to Apply Brake ",
    "Slide to Change  Gear",
    "  Tap to Change Control",
    "  Tap to Change Camera View",
    "  This panel Shows Time ",
    "  Tap To Pause Game ",
};
}  // namespace

const char* TutorialScript::TextOf(int step) { return step >= 0 && step < kSteps ? kTexts[step] : nullptr; }

void TutorialScript::Onbuttonclick(const std::string& btnName) {
  if (btnName == "OK" && UI_handlerScript::Instance) UI_handlerScript::Instance->CloseTutorial();
}

void TutorialScript::ChangeTutorial() {
  const char* text = TextOf(count);
  if (!text) return;
  auto arrow = [this](int k) -> kb::GameObject* {
    return k >= 0 && static_cast<size_t>(k) < Arrows.size() ? Arrows[static_cast<size_t>(k)] : nullptr;
  };
  // Only the previous step's pointer is taken down: the wiring normally walks the steps in
  // order, so one pointer shows at a time.
  if (count > 0)
    if (kb::GameObject* previous = arrow(count - 1)) previous->SetActive(false);
  if (kb::GameObject* current = arrow(count)) current->SetActive(true);
  if (_Tutorialtext) _Tutorialtext->text = text;
}

void TutorialScript::NextStep() {
  if (count >= kSteps - 1) return;
  count += 1;
  ChangeTutorial();
}

KB_REGISTER_COMPONENT(TutorialScript) {
  r.Field("Arrows", &TutorialScript::Arrows)
      .Field("_Tutorialtext", &TutorialScript::_Tutorialtext)
      .Field("count", &TutorialScript::count)
      .Operation("Onbuttonclick", &TutorialScript::Onbuttonclick)
      .Operation("ChangeTutorial", &TutorialScript::ChangeTutorial)
      .Operation("NextStep", &TutorialScript::NextStep);
}
