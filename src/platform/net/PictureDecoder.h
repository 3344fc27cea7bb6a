#pragma once
// Downloaded pictures (promotion and more-games images) into RGBA8 pixels. The bytes
// come from outside, so what the decoder will be asked to allocate is read from the file's
// own headers and checked before anything is decoded: a small file claiming a huge picture
// must not cost gigabytes. Each format goes to its own decoder only, so a file cannot pass
// the check as one format and then be decoded as another.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kb {

inline constexpr int kMaxPictureSide = 4096;

enum class PictureFormat { Png, Jpeg, Gif, Bmp };

struct PictureHeader {
  PictureFormat format;
  int width = 0;  // the picture's own size (a GIF's logical screen)
  int height = 0;
  // A GIF's frames are decoded at their own sizes, which the screen does not bound: the
  // widest and the tallest of its frame descriptors (0 for the other formats).
  int frameWidth = 0;
  int frameHeight = 0;
};

struct DecodedPicture {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  std::string error;               // empty exactly when ok
};

// Format and sizes from the file's headers, or nothing when the bytes are not a PNG, JPEG,
// GIF or BMP whose header can be read.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes);

// Safe to call from any thread; pictures beyond kMaxPictureSide are refused before decoding.
DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes);

using PictureDecodeFn = std::function<DecodedPicture(std::span<const std::uint8_t>)>;

}  // namespace kb
