#pragma once
// Static scenery baked into world-space triangles: a software GL pays a fixed price for every
// instance of an instanced draw (the whole vertex pipeline is set up again for each), so a
// thousand boxes cost far more as a thousand instances than as one long list of corners.
// The corners keep what the surface looks need (position on the primitive, its size), and
// are grouped by look and square ground cell, so a camera skips cells it cannot see, draws
// near cells first, and shades each look with a program that does only that look's sums.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace kb {

// world position (3), world normal (3), position on the primitive in metres (3), its unit
// normal (3), half size (3), centre (3), colour (4), surface look, layer
constexpr int kBakedFloats = 24;
constexpr int kSurfaceLookCount = 6;

// One instance's triangles, with the box around it, so a camera can leave out the ones it
// cannot see (outside the view, or so far into the fog that only fog colour would show).
struct BakedPiece {
  int firstIndex = 0;
  int indexCount = 0;
  Vector3 centre, halfExtents;
  // A box hides what is behind it, so a camera can leave out scenery its nearest boxes cover;
  // `world` places the unit box.
  bool solidBox = false;
  Matrix4 world;
  int layer = 0;
};

struct BakedChunk {
  SurfaceLook look = SurfaceLook::Plain;
  bool ground = false;  // planes: they lie under everything, so they are drawn after the rest
  int firstIndex = 0;
  int indexCount = 0;
  int firstPiece = 0;
  int pieceCount = 0;
  Vector3 boundsMin, boundsMax;
};

struct BakedScenery {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<BakedChunk> chunks;
  std::vector<BakedPiece> pieces;  // in chunk order
  void Clear() {
    vertices.clear();
    indices.clear();
    chunks.clear();
    pieces.clear();
  }
};

// Faces that look straight down and lie on the ground (within a few centimetres of
// `groundHeight`) are left out: no camera above the ground can see them.
void BakeScenery(const std::vector<MeshInstance>& instances, float cellSize, float groundHeight, BakedScenery& out);

// The outward plane of each baked triangle, four floats each (unit normal, then its distance
// from the origin along it), in index order: triangle t is indices 3t..3t+2.
void BakeFacePlanes(const BakedScenery& scenery, std::vector<float>& planes);

// What a camera's eye tells about which faces it can see: a perspective camera sees a face
// when its eye is in front of the face's plane, an orthographic one when it looks against the
// face's normal.
struct FacingTest {
  Vector3 eye, forward;
  bool orthographic = false;
};

// Appends the triangles of indices [first, first + count) that face the camera (or are nearly
// edge-on), leaving out those turned away: the GL would discard them after shading their
// corners, and on a software GL that shading is most of what scenery costs.
void AppendFacingTriangles(const std::vector<std::uint32_t>& indices, const std::vector<float>& planes, int first,
                           int count, const FacingTest& camera, std::vector<std::uint32_t>& out);

}  // namespace kb
