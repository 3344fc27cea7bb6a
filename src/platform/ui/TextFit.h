#pragma once
// How a label's text is broken into lines and sized to fit its box: every '\n' starts a line;
// a wrapping label also breaks at blanks so that no line is wider than the box (a word wider
// than the box on its own is broken between letters); a best-fit label takes the largest pixel
// size, down to its smallest, at which its lines fit the box. The font comes in as measures
// only, so the rules are the same for the renderer and for tests without a font or a window.

#include <functional>
#include <string>
#include <vector>

namespace kb {

struct TextMeasures {
  // Width in pixels of a run of characters at a pixel size (kerning included).
  std::function<float(const std::u32string& run, int pixelSize)> width;
  // Height in pixels of a block of `lines` lines at a pixel size.
  std::function<float(int lines, int pixelSize)> blockHeight;
};

struct TextFitRequest {
  float boxWidth = 0, boxHeight = 0;  // pixels
  int pixelSize = 0;
  int minPixelSize = 0;  // best fit goes no smaller (a size above pixelSize counts as pixelSize)
  bool wrap = false;
  bool bestFit = false;
};

struct FittedText {
  int pixelSize = 0;
  std::vector<std::u32string> lines;
};

FittedText FitText(const std::u32string& text, const TextFitRequest& request, const TextMeasures& measures);

}  // namespace kb
