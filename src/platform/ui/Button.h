#pragma once
// A pressable widget. A press (pointer down and up on it, or a script's press) calls the
// operation wired in the scene file. Only an active, interactable button whose own
// image takes presses (an active raycast target) receives them.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scenefile/OperationRef.h"

namespace kb {

class Image;

class Button : public Component {
 public:
  bool interactable = true;
  OperationRef onClick;

  // Whether a press would reach it now.
  bool CanBePressed() const;
  // Runs the wired operation (press feedback included); false when it cannot be pressed.
  bool Press();
  Image* targetGraphic() const;
  // Code that wants a button's presses without owning its wiring: each listener runs after
  // the wired operation, on every press.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace kb
