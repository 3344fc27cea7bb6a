#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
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

void Put16(Bytes& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A GIF with a white-and-black palette and one white pixel of image data per frame; each
// frame's descriptor claims the size given, whatever the data holds.
Bytes Gif(unsigned screenWidth, unsigned screenHeight, std::initializer_list<std::pair<unsigned, unsigned>> frames) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(gif, screenWidth);
  Put16(gif, screenHeight);
  gif.insert(gif.end(), {0x80, 0, 0, 255, 255, 255, 0, 0, 0});
  for (auto [width, height] : frames) {
    gif.insert(gif.end(), {0x21, 0xFE, 3, 'h', 'i', '!', 0});  // a comment to walk past
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0});
    Put16(gif, width);
    Put16(gif, height);
    gif.insert(gif.end(), {0, 2, 2, 0x44, 0x01, 0});
  }
  gif.push_back(0x3B);
  return gif;
}

// A bottom-up 24-bit BMP with the old 12-byte core header (16-bit sizes).
Bytes CoreBmp(unsigned width, unsigned height, const Bytes& bgrRows) {
  Bytes bmp = {'B', 'M'};
  const unsigned size = 26 + static_cast<unsigned>(bgrRows.size());
  Put16(bmp, size & 0xFFFF);
  Put16(bmp, size >> 16);
  bmp.insert(bmp.end(), {0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0});
  Put16(bmp, width);
  Put16(bmp, height);
  bmp.insert(bmp.end(), {1, 0, 24, 0});
  bmp.insert(bmp.end(), bgrRows.begin(), bgrRows.end());
  return bmp;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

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
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00, 0x00, 0x00, 0x00};  // 320x240, no frames
  Bytes bmp(26, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[14] = 40;                                              // an info header: 32-bit sizes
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

TEST(PictureDecoderTest, DecodesGifAndCoreHeaderBmpWithTheirOwnDecoders) {
  const Bytes gif = Gif(1, 1, {{1, 1}});
  ASSERT_EQ(gif.size(), 42u);
  // Rows of 2 pixels (6 bytes, padded to 8), bottom row first: blue, green / red, white.
  const Bytes bmp = CoreBmp(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0});
  const struct {
    const char* name;
    Bytes bytes;
    int width, height;
    Bytes rgba;
  } cases[] = {
      {"gif", gif, 1, 1, {255, 255, 255, 255}},
      {"bmp with a core header", bmp, 2, 2, {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture picture = DecodePicture(c.bytes);
    ASSERT_TRUE(picture.ok) << picture.error;
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.rgba, c.rgba);
  }
}

// What the decoder would allocate is bounded by the headers it reads, each one checked.
TEST(PictureDecoderTest, RefusesBeforeDecodingAnySizeTheDecoderWouldAllocateBeyondTheLimit) {
  const Bytes bomb = Gif(1, 1, {{65535, 65535}});
  Bytes small = bomb;  // the 35 bytes of a GIF bomb: no comment before its one frame
  small.erase(small.begin() + 19, small.begin() + 26);
  ASSERT_EQ(small.size(), 35u);
  const struct {
    const char* name;
    Bytes bytes;
    const char* errorPart;
  } cases[] = {
      {"35-byte gif, 1x1 screen, 65535x65535 frame", small, "GIF frame of 65535x65535 exceeds the limit"},
      {"gif whose third frame is too wide", Gif(8, 8, {{8, 8}, {8, 8}, {5000, 8}}), "GIF frame of 5000x8 exceeds"},
      {"gif screen too tall", Gif(8, 5000, {{8, 8}}), "picture of 8x5000 exceeds"},
      {"bmp core header 65535x65535", CoreBmp(65535, 65535, {}), "picture of 65535x65535 exceeds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture picture = DecodePicture(c.bytes);
    EXPECT_FALSE(picture.ok);
    EXPECT_NE(picture.error.find(c.errorPart), std::string::npos) << picture.error;
    EXPECT_NE(picture.error.find("refused before decoding"), std::string::npos) << picture.error;
  }
}

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(KB_TEST_FIXTURES_DIR) + "/pictures/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Found by the picture fuzzer: SDL_image's GIF reader writes through a null pointer on it.
TEST(PictureDecoderTest, AGifThatCrashedTheOldReaderIsRefusedWithAReason) {
  const Bytes gif = Fixture("crashed-sdl-image-gif-reader.gif");
  ASSERT_EQ(gif.size(), 348u);
  const DecodedPicture picture = DecodePicture(gif);
  EXPECT_FALSE(picture.ok);
  EXPECT_NE(picture.error.find("corrupt picture"), std::string::npos) << picture.error;
}

// A signature is a promise about the format: bytes behind it go to that format's decoder or
// nowhere, never to whichever other decoder recognises them.
TEST(PictureDecoderTest, BytesBehindAPictureSignatureAreNotDecodedAsAnotherFormat) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><rect width='64' height='64'/></svg>";
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"svg behind GIF8", Text("GIF8zz\n\x01\x01\x01\n" + svg)},
      {"svg behind a gif screen", Text("GIF89a\x01\x01\x01\x01\n\n\n" + svg)},
      {"svg behind a jpeg frame header",
       Text("\xFF\xD8\xFF\xC0\x01\x11\x08\x01\x01\x01\x01\x03\x01\x11\x01\x02\x11\x01\x03\x11\x01\n" + svg)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture picture = DecodePicture(c.bytes);
    EXPECT_FALSE(picture.ok) << picture.width << "x" << picture.height;
    EXPECT_TRUE(picture.rgba.empty());
  }
}

}  // namespace
}  // namespace kb
