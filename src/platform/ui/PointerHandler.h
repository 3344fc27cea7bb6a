#pragma once
// Components that want to hear about presses on their own widget implement this
// (besides being a Component on the same object as the pressed graphic).

#include "platform/core/Math.h"

namespace kb {

struct PointerEvent {
  Vector2 canvasPosition;  // where, in canvas units
  int fingerId = 0;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
};

}  // namespace kb
