#include "platform/render/UiScaler.h"

namespace kb {

UiScale ComputeUiScale(int windowWidth, int windowHeight, Vector2 referenceResolution,
                       float matchWidthOrHeight) {
  UiScale out;
  if (windowWidth <= 0 || windowHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    out.canvasSize = referenceResolution;
    return out;
  }
  // Blending in log space keeps a 2x wider and a 2x taller window symmetric around 1.
  float logWidth = std::log2(windowWidth / referenceResolution.x);
  float logHeight = std::log2(windowHeight / referenceResolution.y);
  out.scale = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
  out.canvasSize = {windowWidth / out.scale, windowHeight / out.scale};
  return out;
}

UiRectArea ToPixels(const UiRectArea& rect, const UiScale& scale) {
  return {rect.x * scale.scale, rect.y * scale.scale, rect.width * scale.scale, rect.height * scale.scale};
}

FillRegion ComputeFillRegion(QuadFill method, float amount, bool reversed) {
  float a = Mathf::Clamp01(amount);
  FillRegion region;
  switch (method) {
    case QuadFill::Horizontal:
      if (reversed) region.u0 = 1.f - a; else region.u1 = a;
      break;
    case QuadFill::Vertical:  // grows from the bottom edge, which is v = 1 with y down
      if (reversed) region.v1 = a; else region.v0 = 1.f - a;
      break;
    case QuadFill::Radial:
      if (a <= 0.f) region.u1 = 0.f;
      break;
    case QuadFill::None:
      break;
  }
  return region;
}

bool RadialFillContains(float u, float v, float amount, bool reversed) {
  float dx = u - 0.5f, dy = 0.5f - v;  // y up around the centre
  if (reversed) dx = -dx;
  // Angle clockwise from straight up, in turns.
  float turns = std::atan2(dx, dy) / (2.f * kPi);
  if (turns < 0.f) turns += 1.f;
  return turns <= Mathf::Clamp01(amount);
}

}  // namespace kb
