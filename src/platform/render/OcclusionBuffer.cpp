#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kb {
namespace {

// Method: an occluder box seen from outside is convex, so its screen silhouette is the convex hull
// of its eight projected corners, and the ray through any point of that hull enters the box at the
// last of the box's front-face planes it crosses. NDC depth is affine in screen space over each
// plane and keeps the order of points along a ray, so inside the hull the front surface's depth is
// the largest of the front planes' depths there. Over a cell wholly inside the hull, each plane is
// farthest at one of the cell's corners (its slopes pick which), so the largest of those corner
// values bounds the surface over the whole cell. Each box is rasterised once, over its hull; cells
// keep the nearest bound of any box covering them. Leaving out a front face could put the bound in
// front of the surface, while a back face's plane says nothing useful (it may meet the ray behind
// the eye), so a face seen so nearly edge-on that its facing is in doubt is bounded by its
// farthest corner instead: a level plane that holds whichever way the face is turned.
// A tested box's nearest point is at a corner (depth is monotonic in view distance, which is
// affine), and its footprint lies in its corners' screen bounds, so comparing that nearest depth
// with every cell in the bounds is conservative. Occluder depths are worked out in double and
// nudged towards "visible" before they are stored as float; tested boxes are projected in float and
// widened by bounds on that rounding.

constexpr int kTile = 8;             // cells per tile side in the max-depth summary
constexpr double kMinW = 1e-5;       // clip w at or below this counts as at the eye
constexpr double kMinArea = 1e-4;    // faces under this screen area (cells squared) are edge-on
constexpr double kEdgeMargin = 1e-4; // cells must clear the silhouette's edges by this much
constexpr double kDepthSlack = 1e-6; // relative depth slack for rounding
constexpr float kNothing = std::numeric_limits<float>::infinity();

// Opposite faces in pairs, -axis first; both faces of a pair are listed in the same order round
// the axis, so on screen they wind opposite ways when each is seen from outside.
// Corner index bits: x=1, y=2, z=4.
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {0, 2, 6, 4}, {1, 3, 7, 5},  // -x, +x
    {0, 4, 5, 1}, {2, 6, 7, 3},  // -y, +y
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

// A level plane at the farthest of some corners: the bound used for a face seen edge-on, whose
// fitted plane would be steep and unreliable, yet whose thin sliver still needs a bound.
Plane FlatPlane(double zMax) { return {0, 0, zMax + kDepthSlack * (1 + std::abs(zMax))}; }

struct Point2 {
  double x = 0, y = 0;
};

double Cross(Point2 o, Point2 a, Point2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of eight screen points, counter-clockwise (monotone chain); returns the vertex
// count. Nearly collinear points dropped by rounding move the outline far less than the margin.
template <typename P>
int Hull(const std::array<P, 8>& pts, std::array<Point2, 16>& out) {
  std::array<Point2, 8> p;
  for (int i = 0; i < 8; ++i) p[i] = {pts[i].x, pts[i].y};
  // Sorted by x, then y, through a fixed network of compare-exchanges: no branches to mispredict.
  constexpr std::array<std::array<int, 2>, 19> kNetwork{{{0, 2}, {1, 3}, {4, 6}, {5, 7},
                                                         {0, 4}, {1, 5}, {2, 6}, {3, 7},
                                                         {0, 1}, {2, 3}, {4, 5}, {6, 7},
                                                         {2, 4}, {3, 5}, {1, 4}, {3, 6},
                                                         {1, 2}, {3, 4}, {5, 6}}};
  for (const auto& [i, j] : kNetwork) {
    const Point2 a = p[i], b = p[j];
    const bool swap = b.x < a.x || (b.x == a.x && b.y < a.y);
    p[i] = swap ? b : a;
    p[j] = swap ? a : b;
  }
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && Cross(out[k - 2], out[k - 1], p[i]) <= 0) --k;
    out[k++] = p[i];
  }
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(out[k - 2], out[k - 1], p[i]) <= 0) --k;
    out[k++] = p[i];
  }
  return k - 1;
}

// Walks one side of a convex outline upwards, giving the side's x on each line in turn. `step` is
// +1 for the right side of a counter-clockwise outline, -1 for the left; lines come in rising y,
// all within the outline's y range.
class SideWalker {
 public:
  SideWalker(const Point2* hull, int count, int bottom, int top, int step)
      : hull_(hull), count_(count), cur_(bottom), top_(top), step_(step) {}
  double At(double y) {
    int next = Next();
    while (cur_ != top_ && hull_[next].y < y) cur_ = next, next = Next();
    const Point2& a = hull_[cur_];
    if (cur_ == top_) return a.x;
    const Point2& b = hull_[next];
    double dy = b.y - a.y;
    // A level edge (at the bottom or top) ends the line at its outer end.
    if (!(dy > 0)) return step_ > 0 ? std::max(a.x, b.x) : std::min(a.x, b.x);
    return a.x + (y - a.y) * ((b.x - a.x) / dy);
  }

 private:
  int Next() const {
    int next = cur_ + step_;
    return next < 0 ? next + count_ : next >= count_ ? next - count_ : next;
  }
  const Point2* hull_;
  int count_, cur_, top_, step_;
};

float RoundedDown(double v) {
  float f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -kNothing) : f;
}

// Per plane, a row's farthest-corner depths as start + step * x, in float.
struct RowPlanes {
  std::array<float, 3> start, step;
};

constexpr int kBlock = 4;  // cells per step of the row loop: one SSE register of floats

template <int N>
float RowBound(const RowPlanes& planes, float x) {
  // Spelled out rather than looped: a loop over the planes stops the compiler vectorising.
  float bound = planes.start[0] + planes.step[0] * x;
  if constexpr (N > 1) bound = std::max(bound, planes.start[1] + planes.step[1] * x);
  if constexpr (N > 2) bound = std::max(bound, planes.start[2] + planes.step[2] * x);
  return bound;
}

// cell[x] = min(cell[x], max over the first N planes of start + step * x) over [begin, end).
// A block of cells at a time, so the compiler vectorises it; the last block is laid over the
// span's end rather than finishing cell by cell, as taking the minimum twice changes nothing.
// The row's planes are taken by value so the stores cannot be thought to change them.
template <int N>
void CoverRow(float* cell, int begin, int end, const RowPlanes planes) {
  if (end - begin < kBlock) {
    for (int x = begin; x < end; ++x) {
      cell[x] = std::min(cell[x], RowBound<N>(planes, static_cast<float>(x)));
    }
    return;
  }
  auto block = [&](int x) {
    const float fx = static_cast<float>(x);
    for (int k = 0; k < kBlock; ++k) {
      cell[x + k] = std::min(cell[x + k], RowBound<N>(planes, fx + static_cast<float>(k)));
    }
  };
  for (int x = begin; x < end - kBlock; x += kBlock) block(x);
  block(end - kBlock);
}

}  // namespace

OcclusionBuffer::OcclusionBuffer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      tilesX_((width_ + kTile - 1) / kTile),
      tilesY_((height_ + kTile - 1) / kTile),
      cells_(static_cast<std::size_t>(width_) * height_, kNothing),
      tiles_(static_cast<std::size_t>(tilesX_) * tilesY_, kNothing),
      tileDirty_(tiles_.size(), 0) {
  rowsUsed_.assign(static_cast<std::size_t>(height_), {width_, 0});
}

void OcclusionBuffer::Begin(const Matrix4& viewProj) {
  viewProj_ = viewProj;
  for (int y = 0; y < height_; ++y) {
    auto& used = rowsUsed_[static_cast<std::size_t>(y)];
    // Written out a block at a time so it vectorises; plain fill goes cell by cell here.
    float* row = &Cell(0, y);
    int x = used.first;
    for (; x + kBlock <= used.second; x += kBlock) {
      for (int k = 0; k < kBlock; ++k) row[x + k] = kNothing;
    }
    for (; x < used.second; ++x) row[x] = kNothing;
    used = {width_, 0};
  }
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
  double xMin = screen[0].x, xMax = xMin, yMin = screen[0].y, yMax = yMin;
  for (const ScreenPoint& p : screen) {
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  // Too small to hold a whole cell, or off the buffer: nothing to cover.
  if (std::floor(std::min(xMax, double(width_))) - std::ceil(std::max(xMin, 0.0)) < 1) return;
  const int rowBegin = static_cast<int>(std::ceil(std::max(yMin, 0.0)));
  const int rowEnd = static_cast<int>(std::floor(std::min(yMax, double(height_))));
  if (rowEnd <= rowBegin) return;

  // Which winding means "turned towards the eye" follows the handedness of the box as it lands in
  // screen space (x, y, depth): a mirrored box, or a mirrored camera, flips it.
  auto diff = [&](int i) {
    return std::array<double, 3>{screen[i].x - screen[0].x, screen[i].y - screen[0].y,
                                 screen[i].z - screen[0].z};
  };
  const auto ex = diff(1), ey = diff(2), ez = diff(4);
  const double hand = ex[0] * (ey[1] * ez[2] - ey[2] * ez[1]) -
                      ex[1] * (ey[0] * ez[2] - ey[2] * ez[0]) +
                      ex[2] * (ey[0] * ez[1] - ey[1] * ez[0]);
  if (!(hand != 0) || !std::isfinite(hand)) return;  // a flat box stops no ray
  const double towards = hand < 0 ? 1 : -1;

  // One plane per pair of opposite faces: the front one, or for a pair seen edge-on (neither face
  // clearly turned away) a level bound at the doubtful faces' farthest corner.
  std::array<Plane, 3> planes;
  int count = 0;
  constexpr double kMinTwice = 2 * kMinArea;
  for (int axis = 0; axis < 3; ++axis) {
    const auto& lo = kFaces[2 * axis];
    const auto& hi = kFaces[2 * axis + 1];
    const std::array<ScreenPoint, 4> qLo{screen[lo[0]], screen[lo[1]], screen[lo[2]], screen[lo[3]]};
    const std::array<ScreenPoint, 4> qHi{screen[hi[0]], screen[hi[1]], screen[hi[2]], screen[hi[3]]};
    const double sLo = -towards * TwiceArea(qLo), sHi = towards * TwiceArea(qHi);
    if (sHi > kMinTwice) {
      planes[count++] = FacePlane(qHi);
    } else if (sLo > kMinTwice) {
      planes[count++] = FacePlane(qLo);
    } else if (sHi > -kMinTwice || sLo > -kMinTwice) {
      double zMax = -std::numeric_limits<double>::infinity();
      for (int i = 0; i < 4; ++i) {
        if (sLo > -kMinTwice) zMax = std::max(zMax, qLo[i].z);
        if (sHi > -kMinTwice) zMax = std::max(zMax, qHi[i].z);
      }
      planes[count++] = FlatPlane(zMax);
    }
  }
  if (count == 0) return;
  for (int p = count; p < 3; ++p) planes[p] = planes[0];  // repeating a plane changes no max
  for (const Plane& pl : planes) {
    if (!std::isfinite(pl.a) || !std::isfinite(pl.b) || !std::isfinite(pl.c)) return;
  }

  std::array<Point2, 16> hull;
  const int corners = Hull(screen, hull);
  if (corners < 3) return;
  int bottom = 0, top = 0;
  for (int i = 1; i < corners; ++i) {
    if (hull[i].y < hull[bottom].y) bottom = i;
    if (hull[i].y > hull[top].y) top = i;
  }
  SideWalker leftSide(hull.data(), corners, bottom, top, -1);
  SideWalker rightSide(hull.data(), corners, bottom, top, 1);

  // Per plane, the depth at each row's farthest cell corners: rowBase + rowSlope * row + a * x,
  // with the corner offsets folded into the constant. Worked in float along the row, so each plane
  // is raised by a slack that bounds that rounding over the whole grid; it only grows large for
  // planes seen nearly edge-on, which then merely cover less.
  std::array<double, 3> rowBase, rowSlope;
  RowPlanes row{};
  for (int p = 0; p < 3; ++p) {
    const Plane& pl = planes[p];
    rowBase[p] = pl.c + (pl.b > 0 ? pl.b : 0) + (pl.a > 0 ? pl.a : 0);
    rowSlope[p] = pl.b;
    rowBase[p] += 4 * kDepthSlack *
                  (std::abs(rowBase[p]) + std::abs(pl.b) * height_ + 2 * std::abs(pl.a) * width_);
    row.step[p] = static_cast<float>(pl.a);
  }
  double l0 = leftSide.At(rowBegin), r0 = rightSide.At(rowBegin);
  int spanMin = width_, spanMax = 0;
  for (int y = rowBegin; y < rowEnd; ++y) {
    double l1 = leftSide.At(y + 1), r1 = rightSide.At(y + 1);
    double left = std::max({l0, l1, 0.0}) + kEdgeMargin;
    double right = std::min({r0, r1, double(width_)}) - kEdgeMargin;
    l0 = l1, r0 = r1;
    if (!(right - left >= 1)) continue;
    // Both ends now lie within the grid, so plain conversions round them safely.
    int begin = static_cast<int>(left), end = static_cast<int>(right);
    begin += begin < left;
    for (int p = 0; p < 3; ++p) row.start[p] = static_cast<float>(rowBase[p] + rowSlope[p] * y);
    float* cells = &Cell(0, y);
    switch (count) {
      case 1: CoverRow<1>(cells, begin, end, row); break;
      case 2: CoverRow<2>(cells, begin, end, row); break;
      default: CoverRow<3>(cells, begin, end, row); break;
    }
    auto& used = rowsUsed_[static_cast<std::size_t>(y)];
    used.first = std::min(used.first, begin), used.second = std::max(used.second, end);
    spanMin = std::min(spanMin, begin), spanMax = std::max(spanMax, end);
  }
  MarkTiles(rowBegin, rowEnd, spanMin, spanMax);
}

// Marks every tile the rows' spans may have touched: a tile marked needlessly costs one summary.
void OcclusionBuffer::MarkTiles(int rowBegin, int rowEnd, int begin, int end) {
  if (begin >= end || rowBegin >= rowEnd) return;
  for (int ty = rowBegin / kTile; ty <= (rowEnd - 1) / kTile; ++ty) {
    unsigned char* dirty = &tileDirty_[static_cast<std::size_t>(ty) * tilesX_];
    for (int tx = begin / kTile; tx <= (end - 1) / kTile; ++tx) dirty[tx] = 1;
  }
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

// The test runs in float, eight corners side by side, and widens what it finds by bounds on that
// rounding: every clip coordinate of a corner is a sum of terms no larger than the row's sum of
// absolute terms S, so its error is well under 2^-20 S; with w kept above twice its own error, the
// error of x / w is at most 2 (ex + |x| ew) / w, plus the division's own rounding.
bool OcclusionBuffer::Hidden(Vector3 centre, Vector3 halfExtents) const {
  const float hx = std::abs(halfExtents.x), hy = std::abs(halfExtents.y),
              hz = std::abs(halfExtents.z);
  if (!std::isfinite(centre.x + centre.y + centre.z + hx + hy + hz)) return false;
  const auto& m = viewProj_.m;
  const float qx[2] = {centre.x - hx, centre.x + hx}, qy[2] = {centre.y - hy, centre.y + hy},
              qz[2] = {centre.z - hz, centre.z + hz};
  const float ax = std::abs(centre.x) + hx, ay = std::abs(centre.y) + hy,
              az = std::abs(centre.z) + hz;
  std::array<double, 4> err;
  for (int r = 0; r < 4; ++r) {
    err[r] = 0x1p-20 * (std::abs(double(m[r])) * ax + std::abs(double(m[4 + r])) * ay +
                        std::abs(double(m[8 + r])) * az + std::abs(double(m[12 + r])));
  }
  std::array<float, 8> px, py, pz, pw;
  for (int i = 0; i < 8; ++i) {
    const float x = qx[i & 1], y = qy[(i >> 1) & 1], z = qz[i >> 2];
    px[i] = m[0] * x + m[4] * y + m[8] * z + m[12];
    py[i] = m[1] * x + m[5] * y + m[9] * z + m[13];
    pz[i] = m[2] * x + m[6] * y + m[10] * z + m[14];
    pw[i] = m[3] * x + m[7] * y + m[11] * z + m[15];
  }
  const float wFloor = static_cast<float>(std::max(kMinW, 2 * err[3]));
  float x0 = kNothing, x1 = -kNothing, y0 = kNothing, y1 = -kNothing, zMin = kNothing;
  float zMax = -kNothing, wMin = kNothing, probe = 0;
  bool inFront = true;
  for (int i = 0; i < 8; ++i) {
    inFront &= pw[i] > wFloor && pz[i] >= -pw[i];
    const float inv = 1 / pw[i], x = px[i] * inv, y = py[i] * inv, z = pz[i] * inv;
    probe += x + y + z;  // not finite when any of them is not
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    zMin = std::min(zMin, z), zMax = std::max(zMax, z), wMin = std::min(wMin, pw[i]);
  }
  if (!inFront || !std::isfinite(probe)) return false;
  const double twiceInvW = 2 / double(wMin);
  auto margin = [&](double lo, double hi, double e) {
    double most = std::max(std::abs(lo), std::abs(hi));
    return (e + most * err[3]) * twiceInvW + 0x1p-22 * most;
  };
  const double mx = margin(x0, x1, err[0]), my = margin(y0, y1, err[1]);
  const double mz = margin(zMin, zMax, err[2]);
  // In cells, widened a touch more for the rounding of this conversion itself.
  constexpr double kCellSlack = 1e-6;
  const double sx0 = ((x0 - mx) * 0.5 + 0.5) * width_ - kCellSlack;
  const double sx1 = ((x1 + mx) * 0.5 + 0.5) * width_ + kCellSlack;
  const double sy0 = ((y0 - my) * 0.5 + 0.5) * height_ - kCellSlack;
  const double sy1 = ((y1 + my) * 0.5 + 0.5) * height_ + kCellSlack;
  if (!(sx0 >= 0 && sy0 >= 0 && sx1 <= width_ && sy1 <= height_)) return false;
  // All four lie within the grid here, so plain conversions give floor, and floor + 1 serves
  // for ceil wherever it rounds.
  const int cx0 = static_cast<int>(sx0), cy0 = static_cast<int>(sy0);
  int cx1 = static_cast<int>(sx1), cy1 = static_cast<int>(sy1);
  cx1 += cx1 < sx1, cy1 += cy1 < sy1;
  cx1 = std::min(std::max(cx1, cx0 + 1), width_), cy1 = std::min(std::max(cy1, cy0 + 1), height_);
  if (cx0 >= width_ || cy0 >= height_) return false;
  if (anyDirty_) RefreshDirtyTiles();
  return CellsBehind(cx0, cy0, cx1, cy1, RoundedDown(zMin - mz));
}

}  // namespace kb
