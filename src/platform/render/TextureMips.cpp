/*
 * Builds an image's smaller mipmap levels by repeated halving, each level averaged from the one
 * before it rather than from the full image. An 8 x 2 image gives 4 x 1, 2 x 1 and 1 x 1; a 1 x 1
 * image gives none.
 */
#include "platform/render/TextureMips.h"

#include <algorithm>

namespace kb {

namespace {

MipLevel Halve(const std::vector<std::uint8_t>& texels, int width, int height, int channels) {
  MipLevel level;
  level.width = std::max(width / 2, 1);
  level.height = std::max(height / 2, 1);
  level.texels.resize(static_cast<std::size_t>(level.width) * level.height * channels);
  for (int y = 0; y < level.height; ++y) {
    // A side of 1 clamps both samples to row 0, so that row counts twice and the divisor stays 4.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < level.width; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < channels; ++c) {
        auto at = [&](int tx, int ty) { return texels[(static_cast<std::size_t>(ty) * width + tx) * channels + c]; };
        // Adding 2 before dividing rounds to nearest: a sum of 7 gives 2, not 1.
        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        level.texels[(static_cast<std::size_t>(y) * level.width + x) * channels + c] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return level;
}

}  // namespace

std::vector<MipLevel> MipChain(const std::vector<std::uint8_t>& texels, int width, int height, int channels) {
  std::vector<MipLevel> levels;
  const std::vector<std::uint8_t>* source = &texels;
  int w = width, h = height;
  while (w > 1 || h > 1) {
    levels.push_back(Halve(*source, w, h, channels));
    // Taken again after each push_back, which may move the levels and leave the old pointer
    // dangling.
    source = &levels.back().texels;
    w = levels.back().width;
    h = levels.back().height;
  }
  return levels;
}

}  // namespace kb
