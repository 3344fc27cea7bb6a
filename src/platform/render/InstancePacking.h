#pragma once
// Turns mesh instances into the flat per-instance records the instanced draws read: one
// array per primitive kind, plus one for the blob shadows under the instances that cast one.

#include <array>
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

// A run of same-kind instances from one ground cell, with the box that holds them all.
struct InstanceChunk {
  PrimitiveKind kind = PrimitiveKind::Box;
  int first = 0;  // record index in the kind's array
  int count = 0;
  Vector3 boundsMin, boundsMax;
};

// For static scenery: the records are ordered by kind and then by square ground cell, so a
// camera can skip the cells outside its view and draw the near ones first (a software GL
// then rejects hidden pixels before shading them).
void PackInstancesInCells(const std::vector<MeshInstance>& instances, float cellSize, PackedInstances& out,
                          std::vector<InstanceChunk>& chunks);

// Half size of the axis-aligned box around a unit primitive placed by `world`.
Vector3 WorldHalfExtents(const Matrix4& world);

// The ground-plane footprint of a caster: its x and z axes flattened onto the ground and
// widened a little, so the shadow peeks out around the body. Height is left at 0.
Matrix4 BlobShadowMatrix(const Matrix4& casterWorld);

}  // namespace kb
