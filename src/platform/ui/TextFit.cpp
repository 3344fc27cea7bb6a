/*
 * Breaks a label's text into lines and, for best fit, searches for the pixel size. FitText calls
 * BreakLines anew for each size it tries, because wrapping depends on the size, and Fits judges
 * the result against the box.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>

namespace kb {

namespace {

using Lines = std::vector<std::u32string>;

std::u32string TrimmedEnd(std::u32string line) {
  while (!line.empty() && line.back() == U' ') line.pop_back();
  return line;
}

// A word too wide for the box on its own goes letter by letter; each line keeps one letter
// at least, so a box narrower than a letter still ends.
void BreakLongWord(const std::u32string& word, float maxWidth, int size, const TextMeasures& m, Lines& out,
                   std::u32string& line) {
  for (char32_t c : word) {
    std::u32string longer = line + c;
    if (!line.empty() && m.width(longer, size) > maxWidth) {
      out.push_back(line);
      line = std::u32string(1, c);
    } else {
      line = std::move(longer);
    }
  }
}

void WrapParagraph(const std::u32string& paragraph, float maxWidth, int size, const TextMeasures& m, Lines& out) {
  std::u32string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(U' ', start);
    if (end == std::u32string::npos) end = paragraph.size();
    const std::u32string word = paragraph.substr(start, end - start);
    const std::u32string joined = line.empty() ? word : line + U' ' + word;
    // An empty line takes the word whatever its width; the check below then breaks it if it is too
    // wide.
    if (m.width(TrimmedEnd(joined), size) <= maxWidth || TrimmedEnd(line).empty()) {
      line = joined;
    } else {
      out.push_back(TrimmedEnd(line));
      line = word;
    }
    if (m.width(TrimmedEnd(line), size) > maxWidth) {
      // The last piece stays open so that the next words can join it. With equal letters and room
      // for five, "abcdef gh" becomes "abcde" and "f gh".
      std::u32string rest;
      BreakLongWord(TrimmedEnd(line), maxWidth, size, m, out, rest);
      line = rest;
    }
    start = end + 1;
  }
  out.push_back(TrimmedEnd(line));
}

Lines BreakLines(const std::u32string& text, const TextFitRequest& r, int size, const TextMeasures& m) {
  Lines lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(U'\n', start);
    const std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
    if (r.wrap)
      WrapParagraph(paragraph, r.boxWidth, size, m, lines);
    else
      lines.push_back(paragraph);
    // Leaving only after the paragraph is added gives empty text one empty line, and text ending
    // in '\n' an empty last line.
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

bool Fits(const Lines& lines, const TextFitRequest& r, int size, const TextMeasures& m) {
  if (m.blockHeight(static_cast<int>(lines.size()), size) > r.boxHeight) return false;
  return std::all_of(lines.begin(), lines.end(),
                     [&](const std::u32string& line) { return m.width(TrimmedEnd(line), size) <= r.boxWidth; });
}

}  // namespace

FittedText FitText(const std::u32string& text, const TextFitRequest& request, const TextMeasures& measures) {
  // At least 1, which also keeps the bounds of the clamp below in order.
  const int largest = std::max(1, request.pixelSize);
  if (!request.bestFit) return {largest, BreakLines(text, request, largest, measures)};
  // Smaller type never needs more room, so the largest size that fits is found by halving.
  int low = std::clamp(request.minPixelSize, 1, largest), high = largest;
  while (low < high) {
    // Rounds up so that low always advances: with low 10 and high 11, rounding down would try 10
    // again and never end.
    const int mid = (low + high + 1) / 2;
    if (Fits(BreakLines(text, request, mid, measures), request, mid, measures))
      low = mid;
    else
      high = mid - 1;
  }
  // The smallest size is returned even if its lines do not fit, as the search never tests it.
  return {low, BreakLines(text, request, low, measures)};
}

}  // namespace kb
