#pragma once
// A pressable widget. A press (pointer down and up on it, or a script's press) calls the
// operation wired in the scene file. Only an active, interactable button whose own
// image takes presses (an active raycast target) receives them.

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
};

}  // namespace kb
