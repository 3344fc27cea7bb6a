#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace kb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 3x2 picture with a distinct colour in every pixel, so a swapped channel or row shows.
const Bytes kPixels = {
    255, 0,   0,   255, 0,  255, 0,  255, 0,  0,  255, 255,  //
    10,  20,  30,  40,  50, 60,  70, 80,  90, 100, 110, 120,
};

Bytes EncodePng(const Bytes& rgba, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int row = 0; row < height; ++row) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch, rgba.data() + row * width * 4,
                width * 4);
  }
  Bytes buffer(64 * 1024);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int saved = IMG_SavePNG_RW(surface, out, 0);
  buffer.resize(saved == 0 ? static_cast<size_t>(SDL_RWtell(out)) : 0);
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

void WriteBigEndian32(Bytes& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

TEST(PictureDecoderTest, DecodesPngToRgbaPixels) {
  const Bytes png = EncodePng(kPixels, 3, 2);
  ASSERT_FALSE(png.empty());
  const DecodedPicture picture = DecodePicture(png);
  ASSERT_TRUE(picture.ok) << picture.error;
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_EQ(picture.rgba, kPixels);
}

TEST(PictureDecoderTest, RefusesGarbageTruncatedAndOversizedPictures) {
  Bytes garbage(4096);
  std::mt19937 random(7);
  for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());

  const Bytes png = EncodePng(kPixels, 3, 2);
  const Bytes truncated(png.begin(), png.begin() + png.size() / 2);
  Bytes claimsHuge = png;  // IHDR now says 5000x5000; nothing else changed
  WriteBigEndian32(claimsHuge, 16, 5000);
  WriteBigEndian32(claimsHuge, 20, 5000);

  const struct {
    const char* name;
    Bytes bytes;
    const char* errorPart;
  } cases[] = {
      {"garbage", garbage, "not a PNG"},
      {"empty", Bytes{}, "not a PNG"},
      {"truncated", truncated, "corrupt"},
      {"claims 5000x5000", claimsHuge, "5000x5000 exceeds the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture picture = DecodePicture(c.bytes);
    EXPECT_FALSE(picture.ok);
    EXPECT_TRUE(picture.rgba.empty());
    EXPECT_NE(picture.error.find(c.errorPart), std::string::npos) << picture.error;
  }
}

TEST(PictureDecoderTest, ReadsSizeFromEachFormatsHeader) {
  const Bytes jpeg = {0xFF, 0xD8,                                            // start of image
                      0xFF, 0xE0, 0x00, 0x06, 'J',  'F',  'I',  'F',         // APP0 to skip
                      0xFF, 0xFF,                                            // fill byte
                      0xFF, 0xC2, 0x00, 0x11, 0x08, 0x13, 0x88, 0x0F, 0xA0,  // progressive frame: h 5000, w 4000
                      0x03};
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00};  // 320x240
  Bytes bmp(26, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[18] = 0x10;                                            // width 16
  for (size_t at : {22u, 23u, 24u, 25u}) bmp[at] = 0xFF;
  bmp[22] = 0xF8;  // height -8: top-down rows

  const struct {
    const char* name;
    Bytes bytes;
    PictureFormat format;
    int width, height;
  } cases[] = {
      {"jpeg", jpeg, PictureFormat::Jpeg, 4000, 5000},
      {"gif", gif, PictureFormat::Gif, 320, 240},
      {"bmp", bmp, PictureFormat::Bmp, 16, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto header = ReadPictureHeader(c.bytes);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->format, c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
  }
  const Bytes jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x40, 'J', 'F'};  // segment runs past the end
  EXPECT_FALSE(ReadPictureHeader(jpegWithoutFrame).has_value());
}

}  // namespace
}  // namespace kb
