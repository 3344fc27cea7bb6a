#pragma once
// A coarse, GL-free occlusion buffer: solid boxes drawn first (the front row of buildings) mark
// screen cells they wholly cover with a depth bound, and later boxes whose whole footprint lies
// behind those bounds can be skipped before they cost the software GL anything.
//
// It only ever errs towards "visible": a cell counts as covered only when an occluder's silhouette
// spans all of it, and holds the occluder's farthest front-surface depth over the cell, so anything
// deeper in every cell of its footprint is behind a real surface along every ray.

#include <array>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace kb {

class OcclusionBuffer {
 public:
  // Cells of the coarse grid over the whole viewport.
  explicit OcclusionBuffer(int width = 256, int height = 144);

  // Starts a camera. `viewProj` maps world to clip space, GL conventions (visible where
  // -w <= x,y,z <= w; NDC z grows with distance). Clears every cell to "nothing in front".
  void Begin(const Matrix4& viewProj);
  // A solid occluder: the unit box [-0.5,0.5]^3 placed by `world`. Boxes reaching behind the
  // near plane are ignored, which only costs culling, never correctness.
  void AddBox(const Matrix4& world);
  // True only when every point of the axis-aligned box is certainly behind occluders added so far.
  bool Hidden(Vector3 centre, Vector3 halfExtents) const;

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // A box corner in cell units (x right, y up) with its NDC depth.
  struct ScreenPoint {
    double x = 0, y = 0, z = 0;
  };
  using Corners = std::array<ScreenPoint, 8>;

  std::array<double, 4> Clip(Vector3 v, double w) const;
  bool ProjectBox(Vector3 centre, Vector3 axisX, Vector3 axisY, Vector3 axisZ, Corners& out) const;
  void MarkTiles(int rowBegin, int rowEnd, int begin, int end);
  void RefreshDirtyTiles() const;
  bool CellsBehind(int x0, int y0, int x1, int y1, float depth) const;
  float& Cell(int x, int y) { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
  float CellAt(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }

  int width_;
  int height_;
  int tilesX_;
  int tilesY_;
  Matrix4 viewProj_;
  std::vector<float> cells_;  // nearest depth behind which the cell is wholly covered
  // Per row, the cells [first, second) written since Begin: only those need clearing again.
  std::vector<std::pair<int, int>> rowsUsed_;
  // Per tile of cells, the largest cell value (the weakest cover). Brought up to date on the first
  // test after occluders were added, so each tile is summed once per camera however many boxes
  // touch it; this makes Hidden() unsafe to call from several threads at once.
  mutable std::vector<float> tiles_;
  mutable std::vector<unsigned char> tileDirty_;
  mutable bool anyDirty_ = false;
};

}  // namespace kb
