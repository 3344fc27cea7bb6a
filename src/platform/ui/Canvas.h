#pragma once
// The root of a scene's UI: a 1280 x 720 reference area scaled to the window. Elements
// under it are drawn in hierarchy order (later siblings on top) and receive presses.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280, 720};
  int sortingOrder = 0;  // canvases with a higher order draw above and take presses first

  // Screen pixels per canvas unit for a screen of this size (matches the height).
  float ScaleFactor(Vector2 screenSize) const;
  Vector2 ScreenToCanvas(Vector2 screen, Vector2 screenSize) const;
  Vector2 CanvasToScreen(Vector2 canvas, Vector2 screenSize) const;
  // Width of the canvas area in canvas units for this screen (wider screens show more).
  Vector2 CanvasSize(Vector2 screenSize) const;

  static float ScaleFactorFor(Vector2 referenceResolution, Vector2 screenSize);
};

}  // namespace kb
