#pragma once
// The UI's icons, painted procedurally into one RGBA atlas so the whole UI samples a single
// texture (and a single draw call) without shipping image files. Each icon is painted the
// first time it is asked for: painting them all would hold up the game's first frame for
// icons its first page does not show.

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/TextureMips.h"

namespace kb {

class IconAtlas {
 public:
  static constexpr int kCellSize = 128;
  static constexpr int kCellsPerRow = 5;
  static constexpr int kSize = kCellSize * kCellsPerRow;

  IconAtlas();  // only the None cell, plain white; the others clear until painted

  // Paints an icon's cell unless it already is; true when it was painted now.
  bool Paint(UiIcon icon);
  const std::vector<std::uint8_t>& Pixels() const { return rgba_; }  // kSize x kSize, top row first
  // Where a cell starts in Pixels(), in pixels from the top-left corner.
  static int CellX(UiIcon icon) { return (static_cast<int>(icon) % kCellsPerRow) * kCellSize; }
  static int CellY(UiIcon icon) { return (static_cast<int>(icon) / kCellsPerRow) * kCellSize; }
  // Texture coordinates of an icon's cell: u0, v0, u1, v1 (v down, matching the pixel rows).
  std::array<float, 4> CellUv(UiIcon icon) const;
  // One pixel of a cell, x and y from its top-left corner (painting the icon first).
  Color Sample(UiIcon icon, int x, int y);

  // Mipmaps a cell at a time, so a newly painted icon goes up without averaging the whole
  // atlas again. The cells lie on a grid of a power of two, so each level of the whole atlas's
  // chain (see MipChain) holds each cell's own chain, down to one texel a cell; the levels
  // below are the chain of the image of those texels, kCellsPerRow square.
  static constexpr int kCellLevels = 7;  // kCellSize is 2 to the 7th
  std::vector<MipLevel> CellMips(UiIcon icon) const;

 private:
  std::vector<std::uint8_t> rgba_;
  std::array<bool, kUiIconCount> painted_{};
};

}  // namespace kb
