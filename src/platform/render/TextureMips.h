#pragma once
// Mipmap levels worked out on the CPU. A software GL makes them with a blit shader that it
// compiles for each texture format the first time, which costs the game's first frame more
// than the few small textures it is for; averaging the pixels here costs a millisecond.

#include <cstdint>
#include <vector>

namespace kb {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<std::uint8_t> texels;  // `channels` bytes a texel, rows top first
};

// Levels 1.. of a `width` x `height` image (level 0 is the image itself) down to 1 x 1, each
// texel the mean of the 2 x 2 texels under it (an odd edge folds onto itself).
std::vector<MipLevel> MipChain(const std::vector<std::uint8_t>& texels, int width, int height, int channels);

}  // namespace kb
