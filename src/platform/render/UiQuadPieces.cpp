#include "platform/render/UiQuadPieces.h"

#include <algorithm>

namespace kb {

namespace {

// Below this many pixels the pieces' own cost (eleven quads for the GL to set up) outweighs
// the corner coverage they save.
constexpr float kSmallestSplitArea = 2048.f;

void AddClipped(float u0, float v0, float u1, float v1, bool rounded, const FillRegion& shown,
                std::vector<UiQuadPiece>& out) {
  const FillRegion clipped{std::max(u0, shown.u0), std::max(v0, shown.v0), std::min(u1, shown.u1),
                           std::min(v1, shown.v1)};
  if (!clipped.Empty()) out.push_back({clipped, rounded});
}

}  // namespace

void SplitRoundedQuad(float width, float height, float radius, const FillRegion& shown,
                      std::vector<UiQuadPiece>& out) {
  if (shown.Empty()) return;
  // The coverage fades over the pixel along every edge, so the rounded pieces take a one-pixel
  // border along the straight edges as well as the corner squares.
  const float r = std::min(radius, 0.5f * std::min(width, height));
  if (r <= 0.f) {
    out.push_back({shown, false});
    return;
  }
  const float corner = std::max(r, 1.f);
  if (width * height < kSmallestSplitArea || width <= 2.f * corner + 2.f || height <= 2.f * corner + 2.f) {
    out.push_back({shown, true});
    return;
  }
  // Each edge between pieces is one value, so neighbouring pieces meet without a gap or an overlap.
  const float cx = corner / width, cy = corner / height, bx = 1.f / width, by = 1.f / height;
  const float cx1 = 1.f - cx, cy1 = 1.f - cy, bx1 = 1.f - bx, by1 = 1.f - by;
  AddClipped(cx, by, cx1, by1, false, shown, out);    // the middle, top to bottom
  AddClipped(bx, cy, cx, cy1, false, shown, out);     // left of it
  AddClipped(cx1, cy, bx1, cy1, false, shown, out);   // right of it
  AddClipped(0.f, 0.f, cx, cy, true, shown, out);     // the corners
  AddClipped(cx1, 0.f, 1.f, cy, true, shown, out);
  AddClipped(0.f, cy1, cx, 1.f, true, shown, out);
  AddClipped(cx1, cy1, 1.f, 1.f, true, shown, out);
  AddClipped(cx, 0.f, cx1, by, true, shown, out);     // the edges between them
  AddClipped(cx, by1, cx1, 1.f, true, shown, out);
  AddClipped(0.f, cy, bx, cy1, true, shown, out);
  AddClipped(bx1, cy, 1.f, cy1, true, shown, out);
}

}  // namespace kb
