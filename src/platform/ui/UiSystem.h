#pragma once
// Dispatches the pointer to the UI each frame (after input): the topmost raycast target
// under a new touch receives the pointer-down; releasing over the same button presses it.
// Scripts press buttons by name through PressByName.

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace kb {

class Button;
class Canvas;
class Graphic;

enum class PressResult { Pressed, NotFound, Several };

class UiSystem : public EngineSystem {
 public:
  static UiSystem* Current();
  void OnPhase(FramePhase phase) override;

  // The one active, interactable button named `name` (pointer down, press, pointer up).
  PressResult PressByName(const std::string& name, std::string* detail = nullptr);
  // Every button that a press would reach now, for error messages and tools.
  std::vector<Button*> PressableButtons() const;
  // The topmost raycast target under a canvas point, nullptr when none.
  Graphic* HitTest(Vector2 screenPosition) const;

 private:
  Graphic* pressed_ = nullptr;
  int pressedFinger_ = -1;
};

}  // namespace kb
