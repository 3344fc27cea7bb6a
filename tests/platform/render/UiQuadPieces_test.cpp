#include "platform/render/UiQuadPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

// The UI shader's rounded-corner coverage of a point `x`, `y` pixels from the rect's top-left
// (a quad without corners is drawn whole, unfaded).
float CornerCoverage(float x, float y, float width, float height, float radius) {
  const float r = std::min(radius, 0.5f * std::min(width, height));
  if (r <= 0.f) return 1.f;
  const float qx = std::abs(x - 0.5f * width) - (0.5f * width - r), qy = std::abs(y - 0.5f * height) - (0.5f * height - r);
  const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

struct SplitCase {
  const char* name;
  float width, height, radius;
  FillRegion shown;
  int pieces;
};

class SplitRoundedQuadTest : public ::testing::TestWithParam<SplitCase> {};

// Every point of the shown region lies in exactly one piece (a gap would leave a hole in the
// panel, an overlap blend a translucent panel twice there), none outside it, and the plain
// pieces only where the corner coverage is whole.
TEST_P(SplitRoundedQuadTest, PiecesCoverTheShownRegionOnceAndPlainOnesOnlyWhereCoverageIsWhole) {
  const SplitCase& c = GetParam();
  std::vector<UiQuadPiece> pieces;
  SplitRoundedQuad(c.width, c.height, c.radius, c.shown, pieces);
  EXPECT_EQ(static_cast<int>(pieces.size()), c.pieces);
  int wrong = 0, plainWhereFaded = 0;
  for (float y = 0.125f; y < c.height; y += 0.25f) {
    for (float x = 0.125f; x < c.width; x += 0.25f) {
      const float u = x / c.width, v = y / c.height;
      const bool shown = u >= c.shown.u0 && u < c.shown.u1 && v >= c.shown.v0 && v < c.shown.v1;
      int covering = 0;
      for (const UiQuadPiece& piece : pieces) {
        if (u < piece.region.u0 || u >= piece.region.u1 || v < piece.region.v0 || v >= piece.region.v1) continue;
        ++covering;
        if (!piece.rounded && CornerCoverage(x, y, c.width, c.height, c.radius) < 1.f) ++plainWhereFaded;
      }
      if (covering != (shown ? 1 : 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(plainWhereFaded, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, SplitRoundedQuadTest,
    ::testing::Values(SplitCase{"Panel", 720, 460, 24, {}, 11}, SplitCase{"SharpCorners", 300, 200, 0, {}, 1},
                      // The corner squares are a pixel at least, to hold the edges' fading pixel.
                      SplitCase{"TinyRadius", 200, 100, 0.4f, {}, 9},
                      // Round ends meet in the middle: no straight edge left to split along.
                      SplitCase{"Pill", 300, 60, 40, {}, 1}, SplitCase{"SmallButton", 40, 30, 6, {}, 1},
                      // A horizontal fill a third of the way: pieces cut at the fill's edge.
                      SplitCase{"FilledAThird", 400, 120, 20, {0, 0, 1.f / 3.f, 1}, 7},
                      SplitCase{"VerticalFillPastTheCorners", 400, 120, 20, {0, 0.5f, 1, 1}, 8}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitRoundedQuad, NothingShownIsNoPiece) {
  std::vector<UiQuadPiece> pieces;
  SplitRoundedQuad(400, 300, 20, {0.5f, 0, 0.5f, 1}, pieces);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace kb
