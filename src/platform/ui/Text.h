#pragma once
// A text label.

#include <string>

#include "platform/ui/Graphic.h"

namespace kb {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 28;
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;

  std::string DisplayValue() const override { return text; }
};

}  // namespace kb
