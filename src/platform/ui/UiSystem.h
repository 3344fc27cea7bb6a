#pragma once
// Dispatches the pointer to the UI each frame (after input): the topmost raycast target
// under a new touch receives the pointer-down; releasing over the same button presses it.
// Scripts press buttons by name through PressByName.

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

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
  // The topmost raycast target under a screen point (pixels, origin bottom left), nullptr
  // when none: canvases with a higher sortingOrder first, later siblings above earlier ones.
  Graphic* HitTest(Vector2 screenPosition) const;
  // The object a press on `hit` goes to: the nearest of it and its parents (up to the canvas)
  // that has a Button or a PointerHandler; the hit object when none has.
  static GameObject* PressTargetOf(const Graphic& hit);

  void OnObjectDestroyed(GameObject* object) override;
  void OnComponentDestroyed(Component* component) override;

 private:
  // A finger that went down on a press target and has not been lifted yet.
  struct HeldPointer {
    int fingerId = 0;
    GameObject* target = nullptr;  // cleared when it dies
  };
  void TouchBegan(const Touch& touch);
  void TouchLifted(const Touch& touch, bool canceled);
  void ForgetFinger(int fingerId);
  std::string DescribeUnpressable(const std::string& name) const;

  std::vector<HeldPointer> held_;
  std::vector<Touch> touches_;             // this frame's, as the presses go out
  mutable std::vector<Canvas*> canvases_;  // room kept for the hit tests
};

}  // namespace kb
