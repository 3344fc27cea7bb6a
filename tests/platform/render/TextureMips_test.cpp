#include "platform/render/TextureMips.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(TextureMips, EachLevelHalvesAndAveragesDownToOneTexel) {
  // 4 x 2, two channels: the left half dark, the right half light in the first channel.
  const std::vector<std::uint8_t> image = {0, 10, 0, 20, 200, 30, 255, 40,  //
                                           0, 10, 0, 20, 200, 30, 255, 40};
  const std::vector<MipLevel> levels = MipChain(image, 4, 2, 2);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].width, 2);
  EXPECT_EQ(levels[0].height, 1);
  EXPECT_EQ(levels[0].texels, (std::vector<std::uint8_t>{0, 15, 228, 35}));
  EXPECT_EQ(levels[1].width, 1);
  EXPECT_EQ(levels[1].height, 1);
  EXPECT_EQ(levels[1].texels, (std::vector<std::uint8_t>{114, 25}));
  // An odd edge folds onto itself; a single texel has no levels below it.
  const std::vector<MipLevel> odd = MipChain({8, 16, 24}, 3, 1, 1);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].texels, (std::vector<std::uint8_t>{12}));
  EXPECT_TRUE(MipChain({7}, 1, 1, 1).empty());
}

}  // namespace
}  // namespace kb
