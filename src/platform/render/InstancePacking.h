#pragma once
// Turns mesh instances into the flat per-instance records the instanced draws read: one
// array per primitive kind, plus one for the blob shadows under the instances that cast one.

#include <array>
#include <functional>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace kb {

// world matrix (16), colour (4), surface look, layer
constexpr int kInstanceFloats = 22;

struct PackedInstances {
  std::array<std::vector<float>, kPrimitiveKindCount> byKind;
  std::vector<float> shadows;  // same record; the matrix lays a unit plane under the caster

  void Clear();
  int Count(PrimitiveKind kind) const {
    return static_cast<int>(byKind[static_cast<int>(kind)].size() / kInstanceFloats);
  }
  int ShadowCount() const { return static_cast<int>(shadows.size() / kInstanceFloats); }
};

void PackInstances(const std::vector<MeshInstance>& instances, PackedInstances& out);

// How large things look to one camera, for choosing how much of a moving mesh to draw.
struct ScreenScale {
  Vector3 eye, forward;
  bool orthographic = false;
  // Pixels per world unit on screen: as it is for an orthographic camera, at one unit of
  // depth for a perspective one.
  float pixelsPerUnit = 0;

  // Screen size in pixels of something `size` units across at `centre`.
  float PixelsAcross(Vector3 centre, float size) const;
};

// A mesh whose largest side is under this many pixels on a perspective camera's screen is
// left out: far down a street it would touch a few pixels, mostly fog-coloured, and still cost
// its triangles. A map (orthographic) shows everything but the smallest wheels.
constexpr float kSmallestMeshPixels = 4.f;

// Cylinders are mostly wheels and hubs: many of them, each small on screen. Level 0 is the
// primitive's own eight sides; the next level has fewer, for cylinders whose screen size is
// under its threshold; under the last one a cylinder is left out.
constexpr std::array<int, 2> kCylinderDetailSides = {8, 6};
constexpr std::array<float, 2> kCylinderDetailPixels = {12.f, kSmallestMeshPixels};
// The detail level for a cylinder `pixels` across, or -1 to leave it out.
int CylinderDetailLevel(float pixels);

// The moving meshes one camera draws: the full-detail ones by kind as PackInstances lays them
// (shadows aside), and the cylinders of each lower level of detail in `lowCylinders[level - 1]`.
// Only instances whose box `inView(centre, half extents)` accepts are packed, and, when given,
// whose layer `layerShown(layer, centre)` accepts (the camera's mask and draw distances).
struct CameraInstances {
  PackedInstances full;
  std::array<std::vector<float>, kCylinderDetailSides.size() - 1> lowCylinders;
  std::array<bool, kPrimitiveKindCount> plain{};  // every instance of the kind has the plain look

  void Clear();
};
void PackForCamera(const std::vector<MeshInstance>& instances, const ScreenScale& scale,
                   const std::function<bool(Vector3, Vector3)>& inView, CameraInstances& out,
                   const std::function<bool(int, Vector3)>& layerShown = {});

// Half size of the axis-aligned box around a unit primitive placed by `world`.
Vector3 WorldHalfExtents(const Matrix4& world);

// The ground-plane footprint of a caster: its x and z axes flattened onto the ground and
// widened a little, so the shadow peeks out around the body. Height is left at 0.
Matrix4 BlobShadowMatrix(const Matrix4& casterWorld);

}  // namespace kb
