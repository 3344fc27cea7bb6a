/*
 * Builds each unit primitive as a plain triangle list, then folds equal vertices into an indexed
 * mesh. The shape functions hand corners to a MeshWriter, which settles winding and, for flat
 * faces, the normals, so a face may be listed in either direction. The finished list goes through
 * Indexed, which numbers distinct position-and-normal pairs in order of first appearance. Nothing
 * is cached, so a build call does all the work again.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <map>

namespace kb {

namespace {
constexpr int kCylinderSegments = 8;

// Collects interleaved position and normal floats. The inside point must lie off the plane of
// every flat face, on its inner side, because it alone decides which way that face looks.
class MeshWriter {
 public:
  explicit MeshWriter(Vector3 inside) : inside_(inside) {}

  // The world-to-eye mapping mirrors handedness, so a front face is one whose
  // Cross(b - a, c - a) points inward, away from where the face looks.
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc, Vector3 outward) {
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1); with outward +z the
    // dot is 1, so b and c trade places. Their normals must move with them.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) > 0) {
      std::swap(b, c);
      std::swap(nb, nc);
    }
    Put(a, na);
    Put(b, nb);
    Put(c, nc);
  }
  void FlatTriangle(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    Vector3 centre = (a + b + c) / 3.f;
    // The cross product's sign depends on the listing order, so a normal pointing back towards the
    // inside point is flipped before it serves as the outward direction.
    if (Vector3::Dot(n, centre - inside_) < 0) n = -n;
    Triangle(a, b, c, n, n, n, n);
  }
  // Corners must run round the edge of a planar quad, since it is split along the a-c diagonal.
  void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    FlatTriangle(a, b, c);
    FlatTriangle(a, c, d);
  }
  std::vector<float> Take() { return std::move(data_); }

 private:
  void Put(Vector3 p, Vector3 n) { data_.insert(data_.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }
  Vector3 inside_;
  std::vector<float> data_;
};

std::vector<float> Box() {
  MeshWriter w({0, 0, 0});
  auto v = [](int x, int y, int z) { return Vector3{x - 0.5f, y - 0.5f, z - 0.5f}; };
  w.FlatQuad(v(1, 0, 0), v(1, 1, 0), v(1, 1, 1), v(1, 0, 1));
  w.FlatQuad(v(0, 0, 0), v(0, 1, 0), v(0, 1, 1), v(0, 0, 1));
  w.FlatQuad(v(0, 1, 0), v(1, 1, 0), v(1, 1, 1), v(0, 1, 1));
  w.FlatQuad(v(0, 0, 0), v(1, 0, 0), v(1, 0, 1), v(0, 0, 1));
  w.FlatQuad(v(0, 0, 1), v(1, 0, 1), v(1, 1, 1), v(0, 1, 1));
  w.FlatQuad(v(0, 0, 0), v(1, 0, 0), v(1, 1, 0), v(0, 1, 0));
  return w.Take();
}

std::vector<float> Cylinder(int segments) {
  MeshWriter w({0, 0, 0});
  auto rim = [segments](int i, float y) {
    // The modulo makes the closing corner reuse angle 0 exactly; sin(2 pi) in floats is not quite
    // 0, and Indexed would then keep two vertices at the seam.
    float a = 2.f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Vector3{0.5f * std::sin(a), y, 0.5f * std::cos(a)};
  };
  for (int i = 0; i < segments; ++i) {
    Vector3 b0 = rim(i, -0.5f), b1 = rim(i + 1, -0.5f), t0 = rim(i, 0.5f), t1 = rim(i + 1, 0.5f);
    // Radial normals are shared by neighbouring sides, which shades the wall as round; mid serves
    // only to pick the winding.
    Vector3 n0 = Vector3{b0.x, 0, b0.z}.Normalized(), n1 = Vector3{b1.x, 0, b1.z}.Normalized();
    Vector3 mid = (n0 + n1).Normalized();
    w.Triangle(b0, b1, t1, n0, n1, n1, mid);
    w.Triangle(b0, t1, t0, n0, n1, n0, mid);
  }
  // Caps fan out from one rim corner: two triangles fewer per cap than a fan from the centre,
  // and the same flat disc.
  const Vector3 up = Vector3::Up();
  for (int i = 1; i + 1 < segments; ++i) {
    w.Triangle(rim(0, 0.5f), rim(i, 0.5f), rim(i + 1, 0.5f), up, up, up, up);
    w.Triangle(rim(0, -0.5f), rim(i, -0.5f), rim(i + 1, -0.5f), -up, -up, -up, -up);
  }
  return w.Take();
}

std::vector<float> Plane() {
  // The origin lies in this flat square and could not tell its sides apart, so a point below it
  // makes the normal +y.
  MeshWriter w({0, -1, 0});
  w.FlatQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f});
  return w.Take();
}

std::vector<float> Quad() {
  MeshWriter w({0, 0, 1});
  w.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  return w.Take();
}

std::vector<float> Wedge() {
  // Centroid of the triangular prism, so every face's outward side is well defined.
  MeshWriter w({0, -1.f / 6.f, -1.f / 6.f});
  Vector3 bl{-0.5f, -0.5f, -0.5f}, br{0.5f, -0.5f, -0.5f}, fl{-0.5f, -0.5f, 0.5f}, fr{0.5f, -0.5f, 0.5f};
  Vector3 tl{-0.5f, 0.5f, -0.5f}, tr{0.5f, 0.5f, -0.5f};
  w.FlatQuad(bl, br, fr, fl);  // floor
  w.FlatQuad(bl, br, tr, tl);  // back wall
  w.FlatQuad(tl, tr, fr, fl);  // slope
  w.FlatTriangle(bl, tl, fl);
  w.FlatTriangle(br, tr, fr);
  return w.Take();
}
}  // namespace

namespace {
std::vector<float> TriangleList(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box: return Box();
    case PrimitiveKind::Cylinder: return Cylinder(kCylinderSegments);
    case PrimitiveKind::Plane: return Plane();
    case PrimitiveKind::Quad: return Quad();
    case PrimitiveKind::Wedge: return Wedge();
  }
  return {};
}
}  // namespace

namespace {
PrimitiveMesh Indexed(const std::vector<float>& list) {
  PrimitiveMesh mesh;
  std::map<std::array<float, kVertexFloats>, std::uint16_t> seen;
  for (std::size_t at = 0; at < list.size(); at += kVertexFloats) {
    std::array<float, kVertexFloats> vertex;
    std::copy_n(list.begin() + static_cast<std::ptrdiff_t>(at), kVertexFloats, vertex.begin());
    // The size is read before the insertion, so a new vertex gets the next free index and a repeat
    // finds its earlier one. A box goes from 36 list entries to 24 vertices: each corner is kept
    // once per face normal.
    auto [slot, added] = seen.try_emplace(vertex, static_cast<std::uint16_t>(seen.size()));
    if (added) mesh.vertices.insert(mesh.vertices.end(), vertex.begin(), vertex.end());
    mesh.indices.push_back(slot->second);
  }
  return mesh;
}
}  // namespace

PrimitiveMesh BuildPrimitiveMesh(PrimitiveKind kind) { return Indexed(TriangleList(kind)); }

// Fewer than 3 sides would enclose no volume and leave the caps without triangles.
PrimitiveMesh BuildCylinderMesh(int segments) { return Indexed(Cylinder(std::max(segments, 3))); }

}  // namespace kb
