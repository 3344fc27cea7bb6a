/*
 * Converts between window pixels and canvas units by one factor taken from the heights alone, so
 * both conversions and the canvas size stay consistent with each other.
 */
#include "platform/ui/Canvas.h"

#include "platform/scenefile/Registry.h"

namespace kb {

KB_REGISTER_COMPONENT(Canvas) {
  r.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactorFor(Vector2 referenceResolution, Vector2 screenSize) {
  // The height always shows the whole reference height; a degenerate size keeps units as pixels.
  if (referenceResolution.y <= 0 || screenSize.y <= 0) return 1.f;
  // A 1920 x 1080 screen with the default reference gives 1080 / 720 = 1.5, hence a canvas area of
  // 1280 x 720.
  return screenSize.y / referenceResolution.y;
}

float Canvas::ScaleFactor(Vector2 screenSize) const { return ScaleFactorFor(referenceResolution, screenSize); }

Vector2 Canvas::ScreenToCanvas(Vector2 screen, Vector2 screenSize) const { return screen / ScaleFactor(screenSize); }

Vector2 Canvas::CanvasToScreen(Vector2 canvas, Vector2 screenSize) const { return canvas * ScaleFactor(screenSize); }

Vector2 Canvas::CanvasSize(Vector2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

}  // namespace kb
