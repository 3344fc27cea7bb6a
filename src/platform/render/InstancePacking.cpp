/*
 * Flattens mesh instances into fixed-length float records, grouped by primitive kind.
 * PackInstances takes every instance of a known kind and adds blob shadows. PackForCamera instead
 * drops what one camera cannot see or would draw too small, and sends small cylinders to
 * lower-detail lists. PackForCamera clears its output first, while PackInstances appends to what
 * is already there.
 */
#include "platform/render/InstancePacking.h"

#include <algorithm>
#include <limits>

namespace kb {

namespace {
constexpr float kShadowSpread = 1.25f;
constexpr float kShadowOpacity = 0.5f;

// The floats written here must add up to kInstanceFloats (16 + 4 + 1 + 1 = 22), since the counts
// divide by it.
void AppendRecord(std::vector<float>& out, const Matrix4& world, Color colour, SurfaceLook look, int layer) {
  out.insert(out.end(), world.m.begin(), world.m.end());
  out.insert(out.end(), {colour.r, colour.g, colour.b, colour.a, static_cast<float>(look),
                         static_cast<float>(std::clamp(layer, 0, kRenderLayerCount - 1))});
}
}  // namespace

void PackedInstances::Clear() {
  for (auto& list : byKind) list.clear();
  shadows.clear();
}

Matrix4 BlobShadowMatrix(const Matrix4& casterWorld) {
  const auto& c = casterWorld.m;
  Matrix4 out;
  // Dropping the y parts of the x and z axes flattens them: an x axis of (2, 1, 0) becomes (2.5,
  // 0, 0) once spread.
  out.m = {c[0] * kShadowSpread, 0, c[2] * kShadowSpread, 0,  //
           0, 1, 0, 0,                                        //
           c[8] * kShadowSpread, 0, c[10] * kShadowSpread, 0, //
           c[12], 0, c[14], 1};
  return out;
}

namespace {
// The kind indexes byKind directly, so a value out of range must be dropped before packing.
bool KnownKind(const MeshInstance& instance) {
  int kind = static_cast<int>(instance.kind);
  return kind >= 0 && kind < kPrimitiveKindCount;
}

void PackOne(const MeshInstance& instance, PackedInstances& out) {
  AppendRecord(out.byKind[static_cast<int>(instance.kind)], instance.world, instance.material.colour,
               instance.material.look, instance.layer);
  if (instance.castsBlobShadow) {
    AppendRecord(out.shadows, BlobShadowMatrix(instance.world), Color{0, 0, 0, kShadowOpacity}, SurfaceLook::Plain,
                 instance.layer);
  }
}
}  // namespace

void PackInstances(const std::vector<MeshInstance>& instances, PackedInstances& out) {
  for (const MeshInstance& instance : instances) {
    if (KnownKind(instance)) PackOne(instance, out);
  }
}

float ScreenScale::PixelsAcross(Vector3 centre, float size) const {
  if (orthographic) return size * pixelsPerUnit;
  // Depth is measured along the view direction: at 600 pixels per unit, a size of 2 at depth 30
  // gives 40 pixels.
  const float depth = Vector3::Dot(centre - eye, forward);
  // Around or behind the eye: treated as large, so it is drawn in full.
  if (depth <= size) return std::numeric_limits<float>::max();
  return size * pixelsPerUnit / depth;
}

int CylinderDetailLevel(float pixels) {
  if (pixels < kCylinderDetailPixels.back()) return -1;
  // With thresholds 12 and 4, 3 pixels gives -1, 8 gives level 1, and 12 stays at level 0.
  int level = 0;
  for (std::size_t i = 0; i + 1 < kCylinderDetailPixels.size(); ++i) {
    if (pixels < kCylinderDetailPixels[i]) level = static_cast<int>(i) + 1;
  }
  return level;
}

void CameraInstances::Clear() {
  full.Clear();
  for (auto& list : lowCylinders) list.clear();
  plain.fill(true);
}

void PackForCamera(const std::vector<MeshInstance>& instances, const ScreenScale& scale,
                   const std::function<bool(Vector3, Vector3)>& inView, CameraInstances& out,
                   const std::function<bool(int, Vector3)>& layerShown) {
  out.Clear();
  for (const MeshInstance& instance : instances) {
    if (!KnownKind(instance)) continue;
    const Vector3 centre = instance.world.Translation();
    if (layerShown && !layerShown(instance.layer, centre)) continue;
    const Vector3 half = WorldHalfExtents(instance.world);
    if (!inView(centre, half)) continue;
    const int kind = static_cast<int>(instance.kind);
    std::vector<float>* list = &out.full.byKind[kind];
    const float pixels = scale.PixelsAcross(centre, 2.f * std::max({half.x, half.y, half.z}));
    // Orthographic views skip this cut, but their cylinders still meet the same limit below.
    if (!scale.orthographic && pixels < kSmallestMeshPixels) continue;
    if (instance.kind == PrimitiveKind::Cylinder) {
      const int level = CylinderDetailLevel(pixels);
      if (level < 0) continue;
      if (level > 0) list = &out.lowCylinders[level - 1];
    }
    AppendRecord(*list, instance.world, instance.material.colour, instance.material.look, instance.layer);
    // Reached only by instances that were packed, so a culled one cannot clear the flag. Cylinders
    // share one flag across detail levels.
    if (instance.material.look != SurfaceLook::Plain) out.plain[kind] = false;
  }
}

Vector3 WorldHalfExtents(const Matrix4& world) {
  const auto& m = world.m;
  // Sums the reach of the three local axes along each world axis: a unit box turned 45 degrees
  // about y gets 0.5 * (0.707 + 0.707) = 0.707 in x.
  return {0.5f * (std::fabs(m[0]) + std::fabs(m[4]) + std::fabs(m[8])),
          0.5f * (std::fabs(m[1]) + std::fabs(m[5]) + std::fabs(m[9])),
          0.5f * (std::fabs(m[2]) + std::fabs(m[6]) + std::fabs(m[10]))};
}

}  // namespace kb
