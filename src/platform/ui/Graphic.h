#pragma once
// Something drawn on a canvas: a colour (with opacity) and whether it takes presses.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace kb
