#include "platform/render/SurfaceNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kb {
namespace {

TEST(SurfaceNoise, TilesWithoutASeamAndSpansTheRange) {
  const std::vector<std::uint8_t> texels = PaintSurfaceNoise();
  ASSERT_EQ(texels.size(), static_cast<std::size_t>(kSurfaceNoiseSize * kSurfaceNoiseSize));
  auto at = [&](int x, int y) {
    const int n = kSurfaceNoiseSize;
    return static_cast<int>(texels[static_cast<std::size_t>((y % n + n) % n) * n + (x % n + n) % n]);
  };
  // Neighbours differ little anywhere, across the wrap too: the noise is smooth and repeats.
  int steepest = 0;
  long sum = 0;
  for (int y = 0; y < kSurfaceNoiseSize; ++y) {
    for (int x = 0; x < kSurfaceNoiseSize; ++x) {
      steepest = std::max({steepest, std::abs(at(x + 1, y) - at(x, y)), std::abs(at(x, y + 1) - at(x, y))});
      sum += at(x, y);
    }
  }
  // The eased blend climbs at most 1.5 a cell, so a quarter cell apart texels differ by under
  // 0.375 of the range; a seam would jump anywhere.
  EXPECT_LE(steepest, 96);
  EXPECT_NEAR(SurfaceNoiseAt(0.3f, 0.6f), SurfaceNoiseAt(0.3f + kSurfaceNoiseCells, 0.6f - kSurfaceNoiseCells), 1e-4f);
  // Patches light and dark around a middle grey.
  const auto [lo, hi] = std::minmax_element(texels.begin(), texels.end());
  EXPECT_LT(*lo, 50);
  EXPECT_GT(*hi, 205);
  const double mean = static_cast<double>(sum) / static_cast<double>(texels.size());
  EXPECT_GT(mean, 100);
  EXPECT_LT(mean, 155);
}

}  // namespace
}  // namespace kb
