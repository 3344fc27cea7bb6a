#include "platform/render/AppIcon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PngFile.h"

namespace kb {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
  std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The desktop scales nothing: every size of the theme is painted, and each must read as the
// same tile with the red car low in the middle, down to the menu's 16 pixels.
TEST(AppIcon, EverySizeIsTheTileWithTheCar) {
  for (int size : {16, 22, 48, 128}) {
    SCOPED_TRACE(size);
    auto rgba = PaintAppIcon(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    EXPECT_EQ(At(rgba, size, 0, 0).a, 0);
    EXPECT_EQ(At(rgba, size, size - 1, size - 1).a, 0);
    Pixel sky = At(rgba, size, size / 2, size / 5);
    EXPECT_EQ(sky.a, 255);
    EXPECT_GT(sky.b, sky.r);
    Pixel car = At(rgba, size, size * 3 / 8, size * 7 / 10);
    EXPECT_EQ(car.a, 255);
    EXPECT_GT(car.r, 2 * car.g);
  }
}

TEST(PngFile, WritesThePicturesSizeOrSaysWhyNot) {
  auto path = std::filesystem::temp_directory_path() / "kerbside_app_icon_test.png";
  std::string error;
  ASSERT_TRUE(SaveAppIcon(24, path.string(), error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[19], 24);  // width, big-endian at byte 16
  EXPECT_EQ(head[23], 24);  // height
  std::filesystem::remove(path);

  EXPECT_FALSE(SavePng("/nonexistent-folder/icon.png", 4, 4, std::vector<std::uint8_t>(64, 255), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SavePng(path.string(), 4, 4, std::vector<std::uint8_t>(10), error));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kb
