#pragma once
// Indexed meshes of the unit primitives (position, normal; 6 floats a vertex), wound so that
// their outside faces the camera once the world is mapped to the screen. Shared corners are
// stored once: a software GL shades each distinct index once per draw, not once per triangle.

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace kb {

constexpr int kVertexFloats = 6;

struct PrimitiveMesh {
  std::vector<float> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
};

PrimitiveMesh BuildPrimitiveMesh(PrimitiveKind kind);

// A unit cylinder (axis along y) with `segments` sides (at least 3): the primitive has 8;
// fewer serve wheels too small on screen to show the difference.
PrimitiveMesh BuildCylinderMesh(int segments);

}  // namespace kb
