/*
 * Turns mesh instances into one list of world-space corners and indices, then picks out the
 * triangles that face a camera. BakeScenery sorts the instances so that those sharing a look,
 * ground flag and cell are neighbours, and BakeOne appends each one's triangles, which makes every
 * chunk and piece one unbroken run of indices. BakeFacePlanes reads the finished corners, and
 * AppendFacingTriangles finds a plane by its triangle's number, so the planes have to be made
 * again after every bake. BakeScenery adds to its output without clearing it.
 */
#include "platform/render/SceneryBaking.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/InstancePacking.h"
#include "platform/render/PrimitiveMeshes.h"

namespace kb {

namespace {

// With the ground at 0, a downward face at 0.04 is left out and one at 0.06 is kept.
constexpr float kGroundContact = 0.05f;

// The meshes are built once, on the first call. The kind indexes the array unchecked, so
// BakeScenery drops instances that fail KnownKind before they get here.
const PrimitiveMesh& MeshOf(PrimitiveKind kind) {
  static const std::array<PrimitiveMesh, kPrimitiveKindCount> meshes = [] {
    std::array<PrimitiveMesh, kPrimitiveKindCount> all;
    for (int k = 0; k < kPrimitiveKindCount; ++k) all[k] = BuildPrimitiveMesh(static_cast<PrimitiveKind>(k));
    return all;
  }();
  return meshes[static_cast<int>(kind)];
}

Vector3 Column(const Matrix4& world, int c) { return {world.m[4 * c], world.m[4 * c + 1], world.m[4 * c + 2]}; }

// Same as the instanced vertex shader: the inverse-transpose of a scaled rotation is the
// matrix itself with the scale divided out twice.
Vector3 WorldNormal(const Matrix4& world, Vector3 size, Vector3 n) {
  // The floor keeps an axis of zero size from dividing by zero. For a size of 2 the factor is
  // 0.25, and the column's own length of 2 brings it to 0.5, the inverse scale a normal needs.
  auto inv2 = [](float s) { return 1.f / std::max(s * s, 1e-8f); };
  Vector3 scaled{n.x * inv2(size.x), n.y * inv2(size.y), n.z * inv2(size.z)};
  Vector3 out = Column(world, 0) * scaled.x + Column(world, 1) * scaled.y + Column(world, 2) * scaled.z;
  return out.Normalized();
}

// Corners are shared between triangles of one instance but never between instances, because each
// carries its instance's colour, size, centre and layer.
void BakeOne(const MeshInstance& instance, float groundHeight, BakedScenery& out) {
  const PrimitiveMesh& mesh = MeshOf(instance.kind);
  const Matrix4& world = instance.world;
  const Vector3 size = world.AxisScale(), half = size * 0.5f, centre = world.Translation();
  const Color c = instance.material.colour;
  const float look = static_cast<float>(instance.material.look);
  const float layer = static_cast<float>(std::clamp(instance.layer, 0, kRenderLayerCount - 1));
  // A mesh vertex is six floats: position, then normal.
  const int vertexCount = static_cast<int>(mesh.vertices.size()) / 6;
  std::vector<Vector3> corners(vertexCount), normals(vertexCount);
  for (int v = 0; v < vertexCount; ++v) {
    const float* p = &mesh.vertices[static_cast<std::size_t>(v) * 6];
    corners[v] = world.TransformPoint({p[0], p[1], p[2]});
    normals[v] = WorldNormal(world, size, {p[3], p[4], p[5]});
  }
  // Corners are written when a kept triangle first uses them.
  std::vector<std::int64_t> written(vertexCount, -1);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const int a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
    const bool facesDown = normals[a].y < -0.99f && normals[b].y < -0.99f && normals[d].y < -0.99f;
    // The highest corner decides, so a face with any corner clear of the ground stays.
    const float top = std::max({corners[a].y, corners[b].y, corners[d].y});
    if (facesDown && top <= groundHeight + kGroundContact) continue;
    for (int v : {a, b, d}) {
      if (written[v] < 0) {
        // The corner's number is the count already written: 48 floats in the list make this corner
        // 2.
        written[v] = static_cast<std::int64_t>(out.vertices.size() / kBakedFloats);
        const float* p = &mesh.vertices[static_cast<std::size_t>(v) * 6];
        const Vector3 w = corners[v], n = normals[v];
        // The order and the total of 24 floats have to match kBakedFloats; BakeFacePlanes relies
        // on the position at offset 0 and the world normal at offset 3.
        out.vertices.insert(out.vertices.end(),
                            {w.x, w.y, w.z, n.x, n.y, n.z, p[0] * size.x, p[1] * size.y, p[2] * size.z, p[3], p[4],
                             p[5], half.x, half.y, half.z, centre.x, centre.y, centre.z, c.r, c.g, c.b, c.a, look,
                             layer});
      }
      out.indices.push_back(static_cast<std::uint32_t>(written[v]));
    }
  }
}

bool KnownKind(const MeshInstance& instance) {
  const int kind = static_cast<int>(instance.kind);
  const int look = static_cast<int>(instance.material.look);
  return kind >= 0 && kind < kPrimitiveKindCount && look >= 0 && look < kSurfaceLookCount;
}

}  // namespace

void BakeScenery(const std::vector<MeshInstance>& instances, float cellSize, float groundHeight, BakedScenery& out) {
  const float size = std::max(cellSize, 1.f);
  using Key = std::tuple<int, bool, int, int>;  // look, ground, cell x, cell z
  // Floor, not a plain cast, keeps cells equal across zero: with a size of 10, x = -3 falls in
  // cell -1 and x = 3 in cell 0. The centre alone picks the cell, so a chunk's bounds may reach
  // past it.
  auto keyOf = [size](const MeshInstance& instance) {
    const Vector3 p = instance.world.Translation();
    return Key{static_cast<int>(instance.material.look), instance.kind == PrimitiveKind::Plane,
               static_cast<int>(std::floor(p.x / size)), static_cast<int>(std::floor(p.z / size))};
  };
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < instances.size(); ++i) {
    if (KnownKind(instances[i])) order.push_back(i);
  }
  // Stable, so instances with equal keys keep their input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keyOf(instances[a]) < keyOf(instances[b]); });
  for (std::size_t n = 0; n < order.size(); ++n) {
    const MeshInstance& instance = instances[order[n]];
    if (n == 0 || keyOf(instances[order[n - 1]]) != keyOf(instance)) {
      BakedChunk chunk;
      chunk.look = instance.material.look;
      chunk.ground = instance.kind == PrimitiveKind::Plane;
      chunk.firstIndex = static_cast<int>(out.indices.size());
      chunk.firstPiece = static_cast<int>(out.pieces.size());
      // Inside-out bounds, so the first instance sets both corners.
      chunk.boundsMin = {1e30f, 1e30f, 1e30f};
      chunk.boundsMax = {-1e30f, -1e30f, -1e30f};
      out.chunks.push_back(chunk);
    }
    BakedChunk& chunk = out.chunks.back();
    const Vector3 centre = instance.world.Translation(), half = WorldHalfExtents(instance.world);
    const Vector3 lo = centre - half, hi = centre + half;
    chunk.boundsMin = {std::min(chunk.boundsMin.x, lo.x), std::min(chunk.boundsMin.y, lo.y),
                       std::min(chunk.boundsMin.z, lo.z)};
    chunk.boundsMax = {std::max(chunk.boundsMax.x, hi.x), std::max(chunk.boundsMax.y, hi.y),
                       std::max(chunk.boundsMax.z, hi.z)};
    // The first index is taken before BakeOne appends, and the count is filled in afterwards.
    BakedPiece piece{static_cast<int>(out.indices.size()), 0, centre, half,
                     instance.kind == PrimitiveKind::Box, instance.world, instance.layer};
    BakeOne(instance, groundHeight, out);
    piece.indexCount = static_cast<int>(out.indices.size()) - piece.firstIndex;
    chunk.indexCount = static_cast<int>(out.indices.size()) - chunk.firstIndex;
    // A piece without triangles is not listed, so a chunk that ends up empty owns no pieces or
    // indices, and removing it shifts no other chunk's ranges.
    if (piece.indexCount > 0) {
      out.pieces.push_back(piece);
      ++chunk.pieceCount;
    }
  }
  // A chunk whose every face was left out draws nothing.
  std::erase_if(out.chunks, [](const BakedChunk& c) { return c.indexCount == 0; });
}

void BakeFacePlanes(const BakedScenery& scenery, std::vector<float>& planes) {
  planes.clear();
  planes.reserve(scenery.indices.size() / 3 * 4);
  auto at = [&](std::uint32_t index, int offset) {
    const float* v = &scenery.vertices[static_cast<std::size_t>(index) * kBakedFloats + offset];
    return Vector3{v[0], v[1], v[2]};
  };
  for (std::size_t t = 0; t + 2 < scenery.indices.size(); t += 3) {
    const Vector3 a = at(scenery.indices[t], 0), b = at(scenery.indices[t + 1], 0), c = at(scenery.indices[t + 2], 0);
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The corner normals say which side is out, whichever way the corners turn.
    if (Vector3::Dot(n, at(scenery.indices[t], 3)) < 0) n = -n;
    const float length = n.Magnitude();
    // A triangle without area gets an all-zero plane, which AppendFacingTriangles keeps.
    n = length > 0 ? n / length : Vector3{};
    planes.insert(planes.end(), {n.x, n.y, n.z, Vector3::Dot(n, a)});
  }
}

// `first` has to be a multiple of 3, since i / 3 selects the plane.
void AppendFacingTriangles(const std::vector<std::uint32_t>& indices, const std::vector<float>& planes, int first,
                           int count, const FacingTest& camera, std::vector<std::uint32_t>& out) {
  // A little slack, so faces seen almost edge-on stay for the GL to judge.
  constexpr float kSlack = 1e-3f;
  const Vector3 toward = -camera.forward;
  for (int i = first; i + 2 < first + count; i += 3) {
    const float* p = &planes[static_cast<std::size_t>(i / 3) * 4];
    const Vector3 n{p[0], p[1], p[2]};
    // In perspective this is the eye's distance in front of the plane: for a top face at height 2,
    // an eye at 5 gives 3 and keeps it, while an eye at 1 gives -1 and drops it.
    const float facing = camera.orthographic ? Vector3::Dot(n, toward) : Vector3::Dot(n, camera.eye) - p[3];
    if (facing < -kSlack && n.SqrMagnitude() > 0) continue;
    out.insert(out.end(), indices.begin() + i, indices.begin() + i + 3);
  }
}

}  // namespace kb
