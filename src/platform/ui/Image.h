#pragma once
// A picture or a plain panel: a sprite by name (a procedural icon, "panel", "button",
// or a picture a download supplied), tinted by its colour, optionally partly filled.

#include <string>

#include "platform/ui/Graphic.h"

namespace kb {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;  // empty = plain rectangle in `color`
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1, used when fillMethod is not None
  float cornerRadius = 0;  // rounded panels, in canvas units
  bool preserveAspect = false;

  void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
  std::string DisplayValue() const override;
};

}  // namespace kb
