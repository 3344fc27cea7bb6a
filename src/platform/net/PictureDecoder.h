#pragma once
// Downloaded pictures (promotion and more-games images) into RGBA8 pixels. The bytes
// come from outside, so the size is read from the file's header and checked before
// anything is decoded: a small file claiming a huge picture must not cost gigabytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kb {

inline constexpr int kMaxPictureSide = 4096;

enum class PictureFormat { Png, Jpeg, Gif, Bmp };

struct PictureHeader {
  PictureFormat format;
  int width = 0;
  int height = 0;
};

struct DecodedPicture {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  std::string error;               // empty exactly when ok
};

// Format and size from the first bytes of the file, or nothing when the bytes are not
// a PNG, JPEG, GIF or BMP whose header can be read.
std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes);

DecodedPicture DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace kb
