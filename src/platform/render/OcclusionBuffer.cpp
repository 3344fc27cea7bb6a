#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kb {
namespace {

// Method: each occluder face is a planar convex quad on screen, and NDC depth is affine in screen
// space over a plane, so the face's farthest depth over a cell it wholly covers is at one of the
// cell's corners. Cells keep the nearest such bound of any face covering them. Back faces count
// too: whatever lies behind a box's back face along a ray has passed through the box, and they
// fill the cracks along the front faces' shared edges, where no single front face spans a cell.
// A tested box's nearest point is at a corner (depth is monotonic in view distance, which is
// affine), and its footprint lies in its corners' screen bounds, so comparing that nearest depth
// with every cell in the bounds is conservative. Depths are worked out in double and nudged
// towards "visible" before they are stored as float.

constexpr int kTile = 8;             // cells per tile side in the max-depth summary
constexpr double kMinW = 1e-5;       // clip w at or below this counts as at the eye
constexpr double kMinArea = 1e-4;    // faces seen edge-on (in cells squared) are skipped
constexpr double kEdgeMargin = 1e-4; // cells must clear face edges by this much (cell units)
constexpr double kDepthSlack = 1e-6; // relative depth slack for rounding
constexpr float kNothing = std::numeric_limits<float>::infinity();

constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {0, 2, 6, 4}, {1, 3, 7, 5},  // -x, +x (corner index bits: x=1, y=2, z=4)
    {0, 1, 5, 4}, {2, 3, 7, 6},  // -y, +y
    {0, 1, 3, 2}, {4, 5, 7, 6},  // -z, +z
}};

struct Plane {
  double a = 0, b = 0, c = 0;  // depth = a*x + b*y + c, in cell units
  double At(double x, double y) const { return a * x + b * y + c; }
};

template <typename P>
double TwiceArea(const std::array<P, 4>& q) {
  double s = 0;
  for (int i = 0; i < 4; ++i) {
    const P& p = q[i];
    const P& n = q[(i + 1) % 4];
    s += p.x * n.y - n.x * p.y;
  }
  return s;
}

template <typename P>
Plane FitPlane(const P& p0, const P& p1, const P& p2) {
  double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e1z = p1.z - p0.z;
  double e2x = p2.x - p0.x, e2y = p2.y - p0.y, e2z = p2.z - p0.z;
  double det = e1x * e2y - e1y * e2x;
  Plane pl;
  pl.a = (e1z * e2y - e2z * e1y) / det;
  pl.b = (e2z * e1x - e1z * e2x) / det;
  pl.c = p0.z - pl.a * p0.x - pl.b * p0.y;
  return pl;
}

// The face's depth plane, raised by the rounding slack so it never lies in front of the face.
// Fitted through the larger half so rounding in a sliver triangle cannot tilt it.
template <typename P>
Plane FacePlane(const std::array<P, 4>& q) {
  bool firstHalf = std::abs(TwiceArea<P>({q[0], q[1], q[2], q[0]})) >=
                   std::abs(TwiceArea<P>({q[0], q[2], q[3], q[0]}));
  Plane pl = firstHalf ? FitPlane(q[0], q[1], q[2]) : FitPlane(q[0], q[2], q[3]);
  double misfit = 0, zMax = 0;
  for (const P& p : q) {
    misfit = std::max(misfit, std::abs(p.z - pl.At(p.x, p.y)));
    zMax = std::max(zMax, std::abs(p.z));
  }
  pl.c += misfit + kDepthSlack * (1 + zMax);
  return pl;
}

// A quad's edge, ready for finding where horizontal lines cross it.
struct Edge {
  double yLo = 0, yHi = 0, xAtLo = 0, dxdy = 0;
};

// A level edge is left out: on its line, the edges either side of it give its two ends.
template <typename P>
std::array<Edge, 4> Edges(const std::array<P, 4>& q) {
  std::array<Edge, 4> out;
  for (int i = 0; i < 4; ++i) {
    const P& a = q[i];
    const P& b = q[(i + 1) % 4];
    const P& lo = a.y <= b.y ? a : b;
    const P& hi = a.y <= b.y ? b : a;
    double dy = hi.y - lo.y;
    out[i] = dy > 0 ? Edge{lo.y, hi.y, lo.x, (hi.x - lo.x) / dy} : Edge{1, 0, 0, 0};
  }
  return out;
}

// The x extent of a convex quad along the horizontal line at `y`; empty when it misses.
// Branch-free, as the answer for each row of each face goes through here.
void SpanAt(const std::array<Edge, 4>& edges, double y, double& left, double& right) {
  constexpr double kFar = std::numeric_limits<double>::infinity();
  left = kFar;
  right = -kFar;
  for (const Edge& e : edges) {
    bool crosses = y >= e.yLo && y <= e.yHi;
    double x = e.xAtLo + (y - e.yLo) * e.dxdy;
    left = std::min(left, crosses ? x : kFar);
    right = std::max(right, crosses ? x : -kFar);
  }
}

float RoundedDown(double v) {
  float f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -kNothing) : f;
}

// cell[x] = min(cell[x], depth + slope * x) over [begin, end). It runs in float, eight cells at
// a time so the compiler vectorises it; the extra slack bounds that rounding, and only grows large
// for faces seen nearly edge-on, which then merely cover less.
void CoverRow(float* cell, int begin, int end, double depth, double slope) {
  double rounding = 4 * kDepthSlack * (std::abs(depth) + 2 * std::abs(slope) * end);
  const float start = static_cast<float>(depth + rounding), step = static_cast<float>(slope);
  int x = begin;
  for (; x + 8 <= end; x += 8) {
    const float base = start + step * static_cast<float>(x);
    for (int k = 0; k < 8; ++k) cell[x + k] = std::min(cell[x + k], base + step * k);
  }
  for (; x < end; ++x) cell[x] = std::min(cell[x], start + step * static_cast<float>(x));
}

}  // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      tilesX_((width_ + kTile - 1) / kTile),
      tilesY_((height_ + kTile - 1) / kTile),
      cells_(static_cast<std::size_t>(width_) * height_, kNothing),
      tiles_(static_cast<std::size_t>(tilesX_) * tilesY_, kNothing),
      tileDirty_(tiles_.size(), 0) {}

void OcclusionBuffer::Begin(const Matrix4& viewProj) {
  viewProj_ = viewProj;
  std::fill(cells_.begin(), cells_.end(), kNothing);
  std::fill(tiles_.begin(), tiles_.end(), kNothing);
  std::fill(tileDirty_.begin(), tileDirty_.end(), 0);
  anyDirty_ = false;
}

std::array<double, 4> OcclusionBuffer::Clip(Vector3 v, double w) const {
  const auto& m = viewProj_.m;
  std::array<double, 4> out;
  for (int r = 0; r < 4; ++r) {
    out[r] = double(m[r]) * v.x + double(m[4 + r]) * v.y + double(m[8 + r]) * v.z + m[12 + r] * w;
  }
  return out;
}

// Corners of the box centre +- axisX +- axisY +- axisZ (corner bits: x=1, y=2, z=4). Clip space is
// linear, so the corners are sums of four transformed vectors: no matrix work per corner.
bool OcclusionBuffer::ProjectBox(Vector3 centre, Vector3 axisX, Vector3 axisY, Vector3 axisZ,
                                 Corners& out) const {
  const auto c = Clip(centre, 1), ax = Clip(axisX, 0), ay = Clip(axisY, 0), az = Clip(axisZ, 0);
  for (int i = 0; i < 8; ++i) {
    double sx = (i & 1) ? 1 : -1, sy = (i & 2) ? 1 : -1, sz = (i & 4) ? 1 : -1;
    std::array<double, 4> p;
    for (int r = 0; r < 4; ++r) p[r] = c[r] + sx * ax[r] + sy * ay[r] + sz * az[r];
    if (!(p[3] > kMinW) || p[2] < -p[3]) return false;
    double inv = 1 / p[3];
    out[i] = {(p[0] * inv * 0.5 + 0.5) * width_, (p[1] * inv * 0.5 + 0.5) * height_, p[2] * inv};
    if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y) || !std::isfinite(out[i].z)) {
      return false;
    }
  }
  return true;
}

void OcclusionBuffer::AddBox(const Matrix4& world) {
  const auto& m = world.m;
  Corners screen;
  if (!ProjectBox({m[12], m[13], m[14]}, Vector3{m[0], m[1], m[2]} * 0.5f,
                  Vector3{m[4], m[5], m[6]} * 0.5f, Vector3{m[8], m[9], m[10]} * 0.5f, screen)) {
    return;
  }
  for (const auto& face : kFaces) {
    AddFace({screen[face[0]], screen[face[1]], screen[face[2]], screen[face[3]]});
  }
}

void OcclusionBuffer::AddFace(const std::array<ScreenPoint, 4>& q) {
  double xMin = q[0].x, xMax = xMin;
  for (const ScreenPoint& p : q) xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
  // Too narrow to hold a whole cell, or off the buffer: nothing to cover.
  if (std::floor(std::min(xMax, double(width_))) - std::ceil(std::max(xMin, 0.0)) < 1) return;
  if (std::abs(TwiceArea(q)) * 0.5 < kMinArea) return;
  const Plane pl = FacePlane(q);
  double yMin = q[0].y, yMax = yMin;
  for (const ScreenPoint& p : q) yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  int rowBegin = std::max(0, static_cast<int>(std::ceil(yMin)));
  int rowEnd = std::min(height_, static_cast<int>(std::floor(yMax)));
  if (rowEnd <= rowBegin) return;
  const std::array<Edge, 4> edges = Edges(q);
  double l0, r0, l1, r1;
  SpanAt(edges, rowBegin, l0, r0);
  for (int row = rowBegin; row < rowEnd; ++row, l0 = l1, r0 = r1) {
    SpanAt(edges, row + 1, l1, r1);
    double left = std::max(l0, l1) + kEdgeMargin, right = std::min(r0, r1) - kEdgeMargin;
    if (!(right - left >= 1)) continue;
    int begin = std::max(0, static_cast<int>(std::ceil(left)));
    int end = std::min(width_, static_cast<int>(std::floor(right)));
    // Farthest corner of each cell: the plane's slopes pick the corner.
    double rowDepth = pl.c + pl.b * (pl.b > 0 ? row + 1 : row) + (pl.a > 0 ? pl.a : 0);
    CoverRow(&Cell(0, row), begin, end, rowDepth, pl.a);
    MarkTiles(row, begin, end);
  }
}

void OcclusionBuffer::MarkTiles(int row, int begin, int end) {
  if (begin >= end) return;
  unsigned char* dirty = &tileDirty_[static_cast<std::size_t>(row / kTile) * tilesX_];
  for (int tx = begin / kTile; tx <= (end - 1) / kTile; ++tx) dirty[tx] = 1;
  anyDirty_ = true;
}

void OcclusionBuffer::RefreshDirtyTiles() const {
  for (int ty = 0; ty < tilesY_; ++ty) {
    for (int tx = 0; tx < tilesX_; ++tx) {
      std::size_t t = static_cast<std::size_t>(ty) * tilesX_ + tx;
      if (!tileDirty_[t]) continue;
      float worst = -kNothing;
      int y1 = std::min(height_, (ty + 1) * kTile), x1 = std::min(width_, (tx + 1) * kTile);
      for (int y = ty * kTile; y < y1; ++y) {
        for (int x = tx * kTile; x < x1; ++x) worst = std::max(worst, CellAt(x, y));
      }
      tiles_[t] = worst;
      tileDirty_[t] = 0;
    }
  }
  anyDirty_ = false;
}

bool OcclusionBuffer::CellsBehind(int x0, int y0, int x1, int y1, float depth) const {
  for (int ty = y0 / kTile; ty * kTile < y1; ++ty) {
    for (int tx = x0 / kTile; tx * kTile < x1; ++tx) {
      if (tiles_[static_cast<std::size_t>(ty) * tilesX_ + tx] < depth) continue;
      int cy0 = std::max(y0, ty * kTile), cy1 = std::min(y1, (ty + 1) * kTile);
      int cx0 = std::max(x0, tx * kTile), cx1 = std::min(x1, (tx + 1) * kTile);
      for (int y = cy0; y < cy1; ++y) {
        for (int x = cx0; x < cx1; ++x) {
          if (!(CellAt(x, y) < depth)) return false;
        }
      }
    }
  }
  return true;
}

bool OcclusionBuffer::Hidden(Vector3 centre, Vector3 halfExtents) const {
  Vector3 half{std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)};
  Corners screen;
  if (!ProjectBox(centre, {half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}, screen)) return false;
  double x0 = screen[0].x, x1 = x0, y0 = screen[0].y, y1 = y0, zMin = screen[0].z;
  for (const ScreenPoint& p : screen) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    zMin = std::min(zMin, p.z);
  }
  if (x0 < 0 || y0 < 0 || x1 > width_ || y1 > height_) return false;
  int cx0 = static_cast<int>(std::floor(x0)), cy0 = static_cast<int>(std::floor(y0));
  int cx1 = std::max(cx0 + 1, static_cast<int>(std::ceil(x1)));
  int cy1 = std::max(cy0 + 1, static_cast<int>(std::ceil(y1)));
  cx1 = std::min(cx1, width_), cy1 = std::min(cy1, height_);
  if (cx0 >= width_ || cy0 >= height_) return false;
  if (anyDirty_) RefreshDirtyTiles();
  return CellsBehind(cx0, cy0, cx1, cy1, RoundedDown(zMin));
}

}  // namespace kb
