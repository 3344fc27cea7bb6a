#pragma once
// The UI's icons, painted procedurally into one RGBA atlas at start-up so the whole UI
// samples a single texture (and a single draw call) without shipping image files.

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace kb {

class IconAtlas {
 public:
  static constexpr int kCellSize = 128;
  static constexpr int kCellsPerRow = 5;
  static constexpr int kSize = kCellSize * kCellsPerRow;

  IconAtlas();  // paints every icon; the None cell is plain white

  const std::vector<std::uint8_t>& Pixels() const { return rgba_; }  // kSize x kSize, top row first
  // Texture coordinates of an icon's cell: u0, v0, u1, v1 (v down, matching the pixel rows).
  std::array<float, 4> CellUv(UiIcon icon) const;
  // One pixel of a cell, x and y from its top-left corner.
  Color Sample(UiIcon icon, int x, int y) const;

 private:
  void PaintCell(UiIcon icon);
  std::vector<std::uint8_t> rgba_;
};

}  // namespace kb
