/*
 * Decodes the first frame of a GIF in memory into RGBA pixels. DecodeGif checks the logical
 * screen, then walks the records, remembering the transparent colour, until an image comes up;
 * DrawFirstFrame then reads that image row by row. Failures come back as a picture with an error
 * text, and the giflib handle is closed on every way out.
 */
#include "platform/net/GifPicture.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kb {
namespace {

using Bytes = std::span<const std::uint8_t>;

struct MemoryInput {
  Bytes bytes;
  size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto& input = *static_cast<MemoryInput*>(gif->UserData);
  // `at` never passes the end, so the subtraction cannot wrap. With 10 bytes left and 16 wanted,
  // 10 are copied and returned, and giflib sees the short count as a failed read.
  const size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), input.bytes.size() - input.at);
  std::memcpy(out, input.bytes.data() + input.at, count);
  input.at += count;
  return static_cast<int>(count);
}

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

DecodedPicture Failure(const std::string& why) {
  DecodedPicture picture;
  picture.error = "corrupt picture: " + why;
  return picture;
}

DecodedPicture GifFailure(int code) {
  const char* text = GifErrorString(code);
  return Failure(text ? text : "unreadable GIF");
}

// Interlaced frames send their rows in four passes: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For a height of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9: each row once.
  const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
  return rows;
}

DecodedPicture DrawFirstFrame(GifFileType& gif, int transparent) {
  const GifImageDesc& frame = gif.Image;
  // A frame's own colour table takes precedence over the one shared by the whole file.
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif.SColorMap;
  if (colours == nullptr) return Failure("a GIF frame without a colour table");
  if (frame.Width <= 0 || frame.Height <= 0) return Failure("an empty GIF frame");
  if (frame.Width > kMaxPictureSide || frame.Height > kMaxPictureSide) return Failure("a GIF frame beyond the limit");

  DecodedPicture picture;
  picture.width = gif.SWidth;
  picture.height = gif.SHeight;
  // All zeros means transparent, which is what uncovered pixels keep. The casts come before the
  // multiplication so that it is done in size_t.
  picture.rgba.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4, 0);
  std::vector<GifPixelType> row(static_cast<size_t>(frame.Width));
  for (const int y : RowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(&gif, row.data(), frame.Width) == GIF_ERROR) return GifFailure(gif.Error);
    const int screenY = frame.Top + y;
    // Skipped only after reading: rows come from one compressed stream, so a row off the screen
    // must still be consumed to reach the next.
    if (screenY < 0 || screenY >= picture.height) continue;
    for (int x = 0; x < frame.Width; ++x) {
      const int screenX = frame.Left + x;
      const int index = row[static_cast<size_t>(x)];
      if (screenX < 0 || screenX >= picture.width || index == transparent || index >= colours->ColorCount) continue;
      const GifColorType& colour = colours->Colors[index];
      // Four bytes per pixel: on a screen 100 wide, x 3 and y 2 start at (2 * 100 + 3) * 4 = 812.
      std::uint8_t* pixel = picture.rgba.data() + (static_cast<size_t>(screenY) * picture.width + screenX) * 4;
      pixel[0] = colour.Red;
      pixel[1] = colour.Green;
      pixel[2] = colour.Blue;
      pixel[3] = 255;
    }
  }
  picture.ok = true;
  return picture;
}

}  // namespace

DecodedPicture DecodeGif(Bytes bytes) {
  MemoryInput input{bytes};
  int error = 0;
  GifFile gif(DGifOpen(&input, ReadFromMemory, &error));
  if (!gif) return GifFailure(error);
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kMaxPictureSide || gif->SHeight > kMaxPictureSide)
    return Failure("a GIF screen beyond the limit");
  // This constant is -1, which no pixel index equals, so without a transparency block every valid
  // colour is drawn.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return GifFailure(gif->Error);
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return GifFailure(gif->Error);
      return DrawFirstFrame(*gif, transparent);
    }
    if (record != EXTENSION_RECORD_TYPE) return Failure("a GIF without a frame");
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return GifFailure(gif->Error);
    GraphicsControlBlock control;
    // A block starts with its length byte.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
      transparent = control.TransparentColor;
    // The remaining sub-blocks must be read to the end, where block becomes null, before the next
    // record type can be read.
    while (block != nullptr)
      if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return GifFailure(gif->Error);
  }
}

}  // namespace kb
