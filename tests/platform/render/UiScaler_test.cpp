/*
 * Pins down the arithmetic that places UI on screen: the scale and canvas size for a window, the
 * pixel rectangle of a UI area, and the part of a quad that a partial fill shows. Two tables drive
 * the scale and fill checks, so a new case is one more row. A radial fill takes two steps:
 * ComputeFillRegion tells whether there is something to draw, and RadialFillContains decides point
 * by point.
 */
#include "platform/render/UiScaler.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

struct ScaleCase {
  int width, height;
  float match;
  float scale;
  // The window size divided by the scale: 1280x600 at 600/720 gives a 1536x720 canvas.
  Vector2 canvas;
};

class UiScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UiScaleTest, MapsReferenceUnitsToWindowPixels) {
  const ScaleCase& c = GetParam();
  // The match value blends the window-to-reference ratios by their logarithms, 0 taking the width
  // and 1 the height. For 2560x720 the ratios are 2 and 1, so 0.5 gives sqrt(2) and not the
  // average 1.5.
  UiScale s = ComputeUiScale(c.width, c.height, {1280, 720}, c.match);
  EXPECT_NEAR(s.scale, c.scale, 1e-4f);
  EXPECT_NEAR(s.canvasSize.x, c.canvas.x, 0.05f);
  EXPECT_NEAR(s.canvasSize.y, c.canvas.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiScaleTest,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1.f, {1280, 720}},
                                           ScaleCase{1920, 1080, 0.5f, 1.5f, {1280, 720}},
                                           ScaleCase{640, 360, 0.f, 0.5f, {1280, 720}},
                                           // 16:10 matched on width: the canvas grows taller
                                           ScaleCase{1280, 800, 0.f, 1.f, {1280, 800}},
                                           // matched on height: the canvas grows wider
                                           ScaleCase{1280, 600, 1.f, 600.f / 720.f, {1536, 720}},
                                           // halfway between 2x wide and 1x high: sqrt(2)
                                           ScaleCase{2560, 720, 0.5f, 1.41421f, {1810.19f, 509.12f}}));

// A zero width leaves no usable ratio to scale by, so the result falls back to scale 1 and the
// reference size.
TEST(UiScale, DegenerateWindowKeepsReferenceSize) {
  UiScale s = ComputeUiScale(0, 720, {1280, 720}, 0.5f);
  EXPECT_EQ(s.scale, 1.f);
  EXPECT_EQ(s.canvasSize, (Vector2{1280, 720}));
}

TEST(UiScale, ToPixelsScalesPositionAndSize) {
  UiScale s = ComputeUiScale(1920, 1080, {1280, 720}, 0.5f);
  EXPECT_EQ(ToPixels({100, 40, 200, 60}, s), (UiRectArea{150, 60, 300, 90}));
}

struct FillCase {
  QuadFill method;
  float amount;
  bool reversed;
  // Holds edges, not a size: the reversed horizontal quarter runs from 0.75 to 1. An amount
  // outside 0..1 counts as the nearer end, so 1.7 fills the quad and -0.5 gives zero width.
  FillRegion expected;
};

class FillRegionTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRegionTest, ShowsThePartTheAmountCovers) {
  const FillCase& c = GetParam();
  EXPECT_EQ(ComputeFillRegion(c.method, c.amount, c.reversed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillRegionTest,
    ::testing::Values(FillCase{QuadFill::None, 0.3f, false, {0, 0, 1, 1}},
                      FillCase{QuadFill::Horizontal, 0.25f, false, {0, 0, 0.25f, 1}},
                      FillCase{QuadFill::Horizontal, 0.25f, true, {0.75f, 0, 1, 1}},
                      // vertical grows up from the bottom edge (v = 1 with y down)
                      FillCase{QuadFill::Vertical, 0.25f, false, {0, 0.75f, 1, 1}},
                      FillCase{QuadFill::Vertical, 0.25f, true, {0, 0, 1, 0.25f}},
                      FillCase{QuadFill::Horizontal, 1.7f, false, {0, 0, 1, 1}},
                      FillCase{QuadFill::Horizontal, -0.5f, false, {0, 0, 0, 1}},
                      FillCase{QuadFill::Radial, 0.4f, false, {0, 0, 1, 1}},
                      FillCase{QuadFill::Radial, 0.f, false, {0, 0, 0, 1}}));

TEST(FillRegion, EmptyRegionsAreNotDrawn) {
  EXPECT_TRUE(ComputeFillRegion(QuadFill::Horizontal, 0.f, false).Empty());
  EXPECT_TRUE(ComputeFillRegion(QuadFill::Vertical, 0.f, true).Empty());
  EXPECT_FALSE(ComputeFillRegion(QuadFill::Vertical, 0.01f, false).Empty());
}

// The first two arguments are a point in the quad with y down, and the angle is taken around the
// centre (0.5, 0.5). The point (0.75, 0.25) lies an eighth of a turn from the top, inside a
// quarter fill.
TEST(RadialFill, StartsAtTheTopAndRunsClockwise) {
  // A quarter fill covers the upper-right quadrant only.
  EXPECT_TRUE(RadialFillContains(0.75f, 0.25f, 0.25f, false));
  EXPECT_FALSE(RadialFillContains(0.25f, 0.25f, 0.25f, false));
  EXPECT_FALSE(RadialFillContains(0.75f, 0.75f, 0.25f, false));
  // Reversed, the same quarter is the upper-left one.
  EXPECT_TRUE(RadialFillContains(0.25f, 0.25f, 0.25f, true));
  EXPECT_FALSE(RadialFillContains(0.75f, 0.25f, 0.25f, true));
  // Three quarters reach the left side but not the upper-left corner.
  EXPECT_TRUE(RadialFillContains(0.1f, 0.55f, 0.75f, false));
  // This corner point sits at seven eighths of a turn, past 0.75 but within a full fill.
  EXPECT_FALSE(RadialFillContains(0.2f, 0.2f, 0.75f, false));
  EXPECT_TRUE(RadialFillContains(0.2f, 0.2f, 1.f, false));
}

}  // namespace
}  // namespace kb
