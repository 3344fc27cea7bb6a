/*
 * Reads a picture's format and sizes from its raw bytes, refuses what is too large, and only then
 * decodes it to RGBA. ReadPictureHeader picks a parser by signature, LimitFault judges the sizes
 * it found, and DecodeChecked passes the bytes to the decoder of that same format. GIFs leave for
 * DecodeGif there, while the others go through an SDL surface and CopyPixels. Failures travel as a
 * DecodedPicture with an error text, and no state is kept between calls.
 */
#include "platform/net/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "platform/net/GifPicture.h"

namespace kb {
namespace {

using Bytes = std::span<const std::uint8_t>;

// These readers check no bounds; each caller first makes sure that the bytes at the offset exist.
unsigned BigEndian16(Bytes b, size_t at) { return (b[at] << 8) | b[at + 1]; }
unsigned LittleEndian16(Bytes b, size_t at) { return b[at] | (b[at + 1] << 8); }
// Bytes are widened to unsigned 32 bits before shifting, as a byte promoted to int and shifted by
// 24 could run into the sign bit.
std::uint32_t BigEndian32(Bytes b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::int32_t LittleEndian32(Bytes b, size_t at) {
  return static_cast<std::int32_t>(std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
                                   (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24));
}

bool StartsWith(Bytes bytes, std::initializer_list<std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// A PNG side can be up to 4294967295, which would turn negative as an int. Capped at 1073741824 it
// stays positive and still far above kMaxPictureSide, so it is refused as too large.
int Clamped(long long side) { return side > (1 << 30) ? (1 << 30) : static_cast<int>(side); }

std::optional<PictureHeader> PngHeader(Bytes bytes) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return PictureHeader{PictureFormat::Png, Clamped(BigEndian32(bytes, 16)), Clamped(BigEndian32(bytes, 20))};
}

bool IsJpegFrameMarker(std::uint8_t marker) {
  // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsJpegStandaloneMarker(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Walks the segments from marker to marker until a frame header gives the size. The walk is needed
// because metadata segments of varying length may come before it.
std::optional<PictureHeader> JpegHeader(Bytes bytes) {
  // Skips the two-byte start-of-image marker that ReadPictureHeader has already matched.
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      // Only one byte forward, since the second 0xFF may itself begin the real marker.
      ++at;
      continue;
    }
    if (IsJpegStandaloneMarker(marker)) {
      at += 2;
      continue;
    }
    if (at + 4 > bytes.size()) return std::nullopt;
    // The length counts its own two bytes but not the marker, so a value below 2 is invalid and
    // the step to the next segment is 2 + length.
    const size_t length = BigEndian16(bytes, at + 2);
    if (length < 2) return std::nullopt;
    if (IsJpegFrameMarker(marker)) {
      // Marker, length and sample precision take five bytes, then come height and width with two
      // each, nine in all. Height is stored first, so the width is read from the later offset.
      if (at + 9 > bytes.size()) return std::nullopt;
      return PictureHeader{PictureFormat::Jpeg, static_cast<int>(BigEndian16(bytes, at + 7)),
                           static_cast<int>(BigEndian16(bytes, at + 5))};
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame header
    at += 2 + length;
  }
  return std::nullopt;
}

// The low three bits give the table size as a power of two, with three bytes per colour: 0x87
// means 3 << 8 = 768 bytes. With the top bit clear there is no table.
size_t ColourTableBytes(std::uint8_t packed) { return (packed & 0x80) != 0 ? 3u << ((packed & 0x07) + 1) : 0; }

// Data sub-blocks: a length byte and that many bytes, until a zero length.
size_t SkipSubBlocks(Bytes bytes, size_t at) {
  // Each turn moves at least one byte ahead, so the loop ends on any input. The result may lie
  // beyond the end of cut-off data, which the caller's own loop condition catches.
  while (at < bytes.size()) {
    const size_t length = bytes[at];
    at += 1 + length;
    if (length == 0) break;
  }
  return at;
}

// Every frame descriptor, walked through the blocks as the decoder reads them; a byte that
// starts no block ends the file for the decoder too.
void MeasureGifFrames(Bytes bytes, PictureHeader& header) {
  // The signature and screen descriptor fill 13 bytes, and byte 10 holds the flags of the global
  // colour table that may follow.
  size_t at = 13 + ColourTableBytes(bytes[10]);
  while (at < bytes.size()) {
    const std::uint8_t block = bytes[at];
    if (block == 0x21) {  // extension: a label, then sub-blocks
      at = SkipSubBlocks(bytes, at + 2);
      continue;
    }
    if (block != 0x2C || at + 10 > bytes.size()) return;  // the trailer, or no frame
    // Width and height are maximised separately: frames of 100x10 and 10x200 give 100x200, a size
    // that no single frame needs to have.
    header.frameWidth = std::max(header.frameWidth, static_cast<int>(LittleEndian16(bytes, at + 5)));
    header.frameHeight = std::max(header.frameHeight, static_cast<int>(LittleEndian16(bytes, at + 7)));
    // A frame descriptor is 10 bytes, the last of which says whether a local colour table follows.
    at += 10 + ColourTableBytes(bytes[at + 9]);
    at = SkipSubBlocks(bytes, at + 1);  // past the LZW code size, the image data
  }
}

std::optional<PictureHeader> GifHeader(Bytes bytes) {
  if (bytes.size() < 13) return std::nullopt;
  PictureHeader header{PictureFormat::Gif, static_cast<int>(LittleEndian16(bytes, 6)),
                       static_cast<int>(LittleEndian16(bytes, 8))};
  MeasureGifFrames(bytes, header);
  return header;
}

// 26 bytes reach just past the 32-bit height at offset 22, so all reads below stay inside the
// data.
std::optional<PictureHeader> BmpHeader(Bytes bytes) {
  if (bytes.size() < 26) return std::nullopt;
  const std::int32_t infoSize = LittleEndian32(bytes, 14);
  // The old 12-byte core header holds 16-bit sizes; every later header 32-bit ones.
  if (infoSize == 12) {
    return PictureHeader{PictureFormat::Bmp, static_cast<int>(LittleEndian16(bytes, 18)),
                         static_cast<int>(LittleEndian16(bytes, 20))};
  }
  if (infoSize < 16) return std::nullopt;
  const std::int32_t width = LittleEndian32(bytes, 18);
  // Unlike the height, a negative width has no meaning in a bitmap.
  if (width < 0) return std::nullopt;
  // A negative height marks a top-down bitmap.
  return PictureHeader{PictureFormat::Bmp, Clamped(width), Clamped(std::llabs(LittleEndian32(bytes, 22)))};
}

// Only the decoder of the format that was checked: SDL_image's general loader would try
// every decoder it has on bytes that this one's signature does not fit.
SDL_Surface* LoadAs(PictureFormat format, SDL_RWops* stream) {
  switch (format) {
    case PictureFormat::Png: return IMG_LoadPNG_RW(stream);
    case PictureFormat::Jpeg: return IMG_LoadJPG_RW(stream);
    case PictureFormat::Bmp: return IMG_LoadBMP_RW(stream);
    case PictureFormat::Gif: break;  // giflib's, see GifPicture.h
  }
  return nullptr;
}

DecodedPicture Failure(std::string error) {
  DecodedPicture picture;
  picture.error = std::move(error);
  return picture;
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

bool WithinLimits(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Copies row by row because a surface's pitch may be larger than width * 4; the padding is dropped
// so that rgba holds tightly packed rows.
DecodedPicture CopyPixels(SDL_Surface* rgbaSurface) {
  DecodedPicture picture;
  picture.width = rgbaSurface->w;
  picture.height = rgbaSurface->h;
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  picture.rgba.resize(rowBytes * static_cast<size_t>(picture.height));
  SDL_LockSurface(rgbaSurface);
  const auto* source = static_cast<const std::uint8_t*>(rgbaSurface->pixels);
  for (int row = 0; row < picture.height; ++row) {
    std::memcpy(picture.rgba.data() + row * rowBytes, source + row * rgbaSurface->pitch, rowBytes);
  }
  SDL_UnlockSurface(rgbaSurface);
  picture.ok = true;
  return picture;
}

// An empty string means no fault. A frame size of 0 passes, as formats other than GIF leave those
// fields at 0, whereas the picture's own sides must be at least 1.
std::string LimitFault(const PictureHeader& header) {
  const std::string limit = " exceeds the limit of " + SizeText(kMaxPictureSide, kMaxPictureSide);
  if (!WithinLimits(header.width, header.height)) return "picture of " + SizeText(header.width, header.height) + limit;
  if (header.frameWidth > kMaxPictureSide || header.frameHeight > kMaxPictureSide)
    return "GIF frame of " + SizeText(header.frameWidth, header.frameHeight) + limit;
  return "";
}

DecodedPicture DecodeChecked(Bytes bytes, const PictureHeader& header) {
  if (header.format == PictureFormat::Gif) return DecodeGif(bytes);
  // The stream reads the caller's memory in place, so the bytes must stay alive until it is
  // closed. The cast to int holds because DecodePicture has already refused anything above
  // INT32_MAX.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = stream ? LoadAs(header.format, stream) : nullptr;
  // SDL_image's format loaders leave the stream open, so it is closed here whether or not decoding
  // worked.
  if (stream) SDL_RWclose(stream);
  if (surface == nullptr) return Failure(std::string("corrupt picture: ") + IMG_GetError());
  // The decoder reads the sizes on its own, so its result is measured again before the conversion
  // allocates a second surface.
  if (!WithinLimits(surface->w, surface->h)) {
    const std::string size = SizeText(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return Failure("picture of " + size + " exceeds the limit");
  }
  // RGBA32 names the byte order in memory, red first, on little- and big-endian machines alike.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return Failure(std::string("picture conversion failed: ") + SDL_GetError());
  DecodedPicture picture = CopyPixels(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace

// A matching signature settles the format: if that parser then fails, no other one is tried.
std::optional<PictureHeader> ReadPictureHeader(Bytes bytes) {
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return PngHeader(bytes);
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return JpegHeader(bytes);
  if (StartsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) || StartsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
    return GifHeader(bytes);
  if (StartsWith(bytes, {'B', 'M'})) return BmpHeader(bytes);
  return std::nullopt;
}

DecodedPicture DecodePicture(Bytes bytes) {
  // This comes first because the size is later passed to SDL as an int.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Failure("picture file too large");
  const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
  if (!header) return Failure("not a PNG, JPEG, GIF or BMP picture");
  if (std::string fault = LimitFault(*header); !fault.empty()) return Failure(fault + "; refused before decoding");
  return DecodeChecked(bytes, *header);
}

}  // namespace kb
