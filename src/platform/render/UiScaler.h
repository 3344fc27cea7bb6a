#pragma once
// Maps the UI's reference units onto window pixels, the way a canvas scaled with the screen
// size does: one uniform scale blended between the width and height ratios, so a 16:9 window
// shows exactly the reference area and other shapes widen or heighten the canvas instead.

#include "platform/render/RenderFrame.h"

namespace kb {

struct UiScale {
  float scale = 1.f;     // pixels per reference unit
  Vector2 canvasSize;    // the window measured in reference units
};

UiScale ComputeUiScale(int windowWidth, int windowHeight, Vector2 referenceResolution,
                       float matchWidthOrHeight);

UiRectArea ToPixels(const UiRectArea& rect, const UiScale& scale);

// The part of a rect a fill shows, in fractions of the rect (0..1 on each axis, y down like
// the rect). Radial fills keep the whole rect: the shader cuts the sector.
struct FillRegion {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool operator==(const FillRegion&) const = default;
  bool Empty() const { return u1 <= u0 || v1 <= v0; }
};

FillRegion ComputeFillRegion(QuadFill method, float amount, bool reversed);

// Whether a point of the rect (fractions, y down) is inside a radial fill that starts at the
// top and runs clockwise (anticlockwise when reversed). Mirrors the UI shader.
bool RadialFillContains(float u, float v, float amount, bool reversed);

}  // namespace kb
