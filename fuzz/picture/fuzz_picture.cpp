// Downloaded picture bytes through the size check and the decoder. Whatever arrives must be
// refused with a reason or decoded within the size limit; never read out of bounds, never
// allocate what the limit does not allow (libFuzzer stops at 2 GB by default).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const kb::DecodedPicture picture = kb::DecodePicture(bytes);
  if (!picture.ok) {
    if (picture.error.empty() || !picture.rgba.empty()) __builtin_trap();
    return 0;
  }
  const bool withinLimit = picture.width > 0 && picture.height > 0 && picture.width <= kb::kMaxPictureSide &&
                           picture.height <= kb::kMaxPictureSide;
  if (!withinLimit || picture.rgba.size() != std::size_t(picture.width) * std::size_t(picture.height) * 4) __builtin_trap();
  // The check measured what the decoder made: nothing larger than the header or the frames said.
  const auto header = kb::ReadPictureHeader(bytes);
  if (!header || picture.width > std::max(header->width, header->frameWidth) ||
      picture.height > std::max(header->height, header->frameHeight))
    __builtin_trap();
  return 0;
}
