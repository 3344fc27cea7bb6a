#include "platform/ui/TextFit.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// A monospace font: every letter is half the pixel size wide, lines are 1.25 sizes apart and a
// line is one size high.
TextMeasures Monospace() {
  TextMeasures m;
  m.width = [](const std::u32string& run, int size) { return static_cast<float>(run.size()) * size / 2.f; };
  m.blockHeight = [](int lines, int size) { return size * (1.25f * static_cast<float>(lines - 1) + 1.f); };
  return m;
}

std::u32string U(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

std::string Joined(const std::vector<std::u32string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    if (!out.empty()) out += '|';
    out.append(line.begin(), line.end());
  }
  return out;
}

TextFitRequest Box(float width, float height, int size) {
  TextFitRequest r;
  r.boxWidth = width;
  r.boxHeight = height;
  r.pixelSize = size;
  return r;
}

TEST(TextFit, WithoutWrapOrBestFitOnlyNewLinesBreakAndTheSizeStays) {
  TextFitRequest r = Box(50, 20, 20);
  FittedText fit = FitText(U("far too long for its box\nsecond"), r, Monospace());
  EXPECT_EQ(fit.pixelSize, 20);
  EXPECT_EQ(Joined(fit.lines), "far too long for its box|second");
}

TEST(TextFit, WrappingBreaksAtBlanksSoEveryLineStaysInsideTheBox) {
  TextFitRequest r = Box(200, 500, 20);  // 20 letters a line
  r.wrap = true;
  FittedText fit = FitText(U("You have to cross 3 Checkpoint before you run out of time."), r, Monospace());
  EXPECT_EQ(Joined(fit.lines), "You have to cross 3|Checkpoint before|you run out of time.");
  for (const auto& line : fit.lines) EXPECT_LE(line.size() * 10, 200u);

  // Trailing blanks, a paragraph break and an empty line.
  fit = FitText(U("Make sure you reach your destination on time. \n\nok"), r, Monospace());
  EXPECT_EQ(Joined(fit.lines), "Make sure you reach|your destination on|time.||ok");
}

TEST(TextFit, AWordWiderThanTheBoxIsBrokenBetweenLetters) {
  TextFitRequest r = Box(40, 500, 20);  // 4 letters a line
  r.wrap = true;
  EXPECT_EQ(Joined(FitText(U("ab Checkpoint cd"), r, Monospace()).lines), "ab|Chec|kpoi|nt|cd");
  r.boxWidth = 1;  // narrower than a letter: one letter a line, and it ends
  EXPECT_EQ(Joined(FitText(U("abc"), r, Monospace()).lines), "a|b|c");
}

TEST(TextFit, BestFitTakesTheLargestSizeThatFitsAndNoLessThanItsSmallest) {
  struct Case {
    const char* text;
    bool wrap;
    float width, height;
    int size, minSize, expected;
  } cases[] = {
      {"fits", false, 200, 40, 28, 10, 28},               // already fits: untouched
      {"twenty letters long.", false, 200, 40, 28, 10, 20},  // 20 letters x 10 px
      {"twenty letters long.", false, 200, 40, 28, 24, 24},  // the smallest allowed, though too wide
      {"two\nlines", false, 200, 45, 28, 10, 20},          // 2.25 sizes high
      // Wrapped at 28 px it needs three lines (80 px), at 22 px two (49.5 px) in a 50 px box.
      {"one two three four five six", true, 200, 50, 28, 10, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextFitRequest r = Box(c.width, c.height, c.size);
    r.wrap = c.wrap;
    r.bestFit = true;
    r.minPixelSize = c.minSize;
    FittedText fit = FitText(U(c.text), r, Monospace());
    EXPECT_EQ(fit.pixelSize, c.expected);
    if (c.expected > c.minSize) {
      EXPECT_LE(Monospace().blockHeight(static_cast<int>(fit.lines.size()), fit.pixelSize), c.height);
      for (const auto& line : fit.lines) EXPECT_LE(Monospace().width(line, fit.pixelSize), c.width);
    }
  }
}

}  // namespace
}  // namespace kb
