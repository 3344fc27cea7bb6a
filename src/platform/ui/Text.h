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
  // A long text breaks at blanks to stay inside its rect's width.
  bool wrap = false;
  // The font shrinks, down to minFontSize, until the text fits its rect.
  bool bestFit = false;
  int minFontSize = 10;

  std::string DisplayValue() const override { return text; }
};

}  // namespace kb
