/*
 * Checks the atlas that holds the UI icons as cells of one square RGBA texture, and the UTF-8
 * decoder beside it. Most icon tests read a cell through Sample, in pixels counted from the cell's
 * top left corner, and Sample paints the icon if nobody has asked for it yet. The painting test
 * reads the raw pixels instead, and the mip test paints first and then compares two ways of
 * building the levels. Every atlas test makes its own atlas, so no painted cell carries over.
 */
#include "platform/render/IconAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/GlyphCache.h"

namespace kb {
namespace {

constexpr int kCell = IconAtlas::kCellSize;

// Coverage of a cell's left and right halves.
std::pair<float, float> HalfCoverage(IconAtlas& atlas, UiIcon icon) {
  float left = 0, right = 0;
  for (int y = 0; y < kCell; ++y) {
    // The conditional picks which sum to add to; the column at kCell / 2 counts as right.
    for (int x = 0; x < kCell; ++x) (x < kCell / 2 ? left : right) += atlas.Sample(icon, x, y).a;
  }
  return {left, right};
}

TEST(IconAtlas, EveryIconPaintsSomethingWithClearCorners) {
  IconAtlas atlas;
  // Starts at 1 to leave out the plain cell, whose solid white corner would fail the check.
  for (int i = 1; i < kUiIconCount; ++i) {
    auto icon = static_cast<UiIcon>(i);
    auto [left, right] = HalfCoverage(atlas, icon);
    EXPECT_GT(left + right, kCell * kCell * 0.1f) << UiIconName(icon);
    EXPECT_EQ(atlas.Sample(icon, 0, 0).a, 0.f) << UiIconName(icon);
  }
  // The plain cell is solid white, so untextured quads sample it unchanged.
  EXPECT_EQ(atlas.Sample(UiIcon::None, 5, 70), Color::White());
}

TEST(IconAtlas, ArrowsPointTheWayTheyAreNamed) {
  IconAtlas atlas;
  // The head is the heavier end.
  auto [leftL, rightL] = HalfCoverage(atlas, UiIcon::ArrowLeft);
  auto [leftR, rightR] = HalfCoverage(atlas, UiIcon::ArrowRight);
  EXPECT_GT(leftL, rightL);
  EXPECT_GT(rightR, leftR);
  // The up arrow's tip is near the top edge, the down arrow's near the bottom.
  EXPECT_GT(atlas.Sample(UiIcon::ArrowUp, kCell / 2, 10).a, 0.5f);
  EXPECT_EQ(atlas.Sample(UiIcon::ArrowUp, kCell / 2, kCell - 3).a, 0.f);
  EXPECT_GT(atlas.Sample(UiIcon::ArrowDown, kCell / 2, kCell - 10).a, 0.5f);
}

TEST(IconAtlas, TrafficLightsLightTheirOwnLamp) {
  IconAtlas atlas;
  int x = kCell / 2;
  // Rows of the top and bottom lamps; a 128-pixel cell would give 26 and 101.
  int red = static_cast<int>(kCell * 0.21f), green = static_cast<int>(kCell * 0.79f);
  Color redLamp = atlas.Sample(UiIcon::TrafficLightRed, x, red);
  // The same pixel on the green light, where the red lamp is unlit.
  Color redOff = atlas.Sample(UiIcon::TrafficLightGreen, x, red);
  Color greenLamp = atlas.Sample(UiIcon::TrafficLightGreen, x, green);
  EXPECT_GT(redLamp.r, 0.9f);
  EXPECT_LT(redOff.r, 0.5f);
  EXPECT_GT(greenLamp.g, 0.9f);
}

TEST(IconAtlas, AnIconIsPaintedOnceWhenFirstAskedFor) {
  IconAtlas atlas;
  // Sums the alpha bytes straight from the texture, since Sample would paint the cell being tested
  // for emptiness.
  auto alphaOf = [&](UiIcon icon) {
    long sum = 0;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x)
        sum += atlas.Pixels()[(static_cast<std::size_t>(IconAtlas::CellY(icon) + y) * IconAtlas::kSize +
                               IconAtlas::CellX(icon) + x) * 4 + 3];
    return sum;
  };
  EXPECT_EQ(alphaOf(UiIcon::Coin), 0) << "not painted before it is asked for";
  EXPECT_GT(alphaOf(UiIcon::None), 0) << "the plain cell is there from the start";
  EXPECT_TRUE(atlas.Paint(UiIcon::Coin));
  EXPECT_GT(alphaOf(UiIcon::Coin), 0);
  EXPECT_FALSE(atlas.Paint(UiIcon::Coin)) << "painted once";
  EXPECT_EQ(alphaOf(UiIcon::Star), 0) << "its neighbour is left alone";
}

TEST(IconAtlas, CellsDoNotOverlap) {
  IconAtlas atlas;
  // Each result is left, top, right, bottom, in fractions of the texture.
  auto coin = atlas.CellUv(UiIcon::Coin), star = atlas.CellUv(UiIcon::Star);
  EXPECT_LE(coin[2], star[0]);
  auto lowest = atlas.CellUv(UiIcon::Pedal);
  EXPECT_LE(lowest[3], 1.f);
  EXPECT_LT(lowest[0], lowest[2]);
}

// Uploading a newly painted icon's own levels, and the smallest levels from the cells' last
// texels, gives the texture exactly the chain of the whole atlas.
TEST(IconAtlas, CellMipsAndTheLevelsBelowThemAreTheWholeAtlassChain) {
  IconAtlas atlas;
  for (UiIcon icon : {UiIcon::Coin, UiIcon::Star, UiIcon::Lock}) atlas.Paint(icon);
  // The chain leaves out the full-size picture, so whole[0] is level 1.
  const std::vector<MipLevel> whole = MipChain(atlas.Pixels(), IconAtlas::kSize, IconAtlas::kSize, 4);
  ASSERT_GT(whole.size(), static_cast<std::size_t>(IconAtlas::kCellLevels));
  std::vector<std::uint8_t> cellTexels(IconAtlas::kCellsPerRow * IconAtlas::kCellsPerRow * 4, 0);
  // Unpainted icons are compared too: their levels must come out blank, as in the chain taken
  // above.
  for (int i = 0; i < kUiIconCount; ++i) {
    const auto icon = static_cast<UiIcon>(i);
    const std::vector<MipLevel> cell = atlas.CellMips(icon);
    ASSERT_EQ(cell.size(), static_cast<std::size_t>(IconAtlas::kCellLevels));
    int mismatched = 0;
    for (int level = 1; level <= IconAtlas::kCellLevels; ++level) {
      const MipLevel& big = whole[level - 1];
      const MipLevel& own = cell[level - 1];
      for (int y = 0; y < own.height; ++y)
        for (int x = 0; x < own.width; ++x)
          for (int c = 0; c < 4; ++c) {
            // A cell's origin halves with each level: 256 becomes 128 at level 1 and 64 at level
            // 2.
            const int bx = (IconAtlas::CellX(icon) >> level) + x, by = (IconAtlas::CellY(icon) >> level) + y;
            mismatched += big.texels[(static_cast<std::size_t>(by) * big.width + bx) * 4 + c] !=
                          own.texels[(static_cast<std::size_t>(y) * own.width + x) * 4 + c];
          }
    }
    EXPECT_EQ(mismatched, 0) << UiIconName(icon);
    // A cell's last level is a single texel; stored row by row, these form a picture with one
    // texel per cell.
    std::copy_n(cell.back().texels.begin(), 4, cellTexels.begin() + i * 4);
  }
  const std::vector<MipLevel> below = MipChain(cellTexels, IconAtlas::kCellsPerRow, IconAtlas::kCellsPerRow, 4);
  ASSERT_EQ(below.size() + IconAtlas::kCellLevels, whole.size());
  for (std::size_t i = 0; i < below.size(); ++i)
    EXPECT_EQ(below[i].texels, whole[IconAtlas::kCellLevels + i].texels) << "level " << IconAtlas::kCellLevels + 1 + i;
}

TEST(Utf8, DecodesMultiByteTextAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("Go!"), U"Go!");
  EXPECT_EQ(DecodeUtf8("5 \xE2\x82\xAC caf\xC3\xA9"), U"5 \u20AC caf\u00E9");
  // The literal is split because "b" would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b"), U"a\uFFFD" "b");
  // Each stray byte gets its own replacement, not one for the whole broken sequence.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");  // cut short at the end
  // Only the lead byte is replaced; the bracket that cannot continue it is decoded as itself.
  EXPECT_EQ(DecodeUtf8("\xC3(x"), U"\uFFFD(x");
}

}  // namespace
}  // namespace kb
