#include "platform/render/SceneryBaking.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace kb {
namespace {

using test::ExpectNear;

Vector3 At(const BakedScenery& s, std::uint32_t index, int offset) {
  const float* v = &s.vertices[static_cast<std::size_t>(index) * kBakedFloats + offset];
  return {v[0], v[1], v[2]};
}

TEST(SceneryBaking, CornersLandInTheWorldWithWhatTheLooksNeed) {
  const std::vector<MeshInstance> scenery = {MeshInstance::Make(
      PrimitiveKind::Box, {10, 3, 20}, Quaternion::Euler(0, 90, 0), {4, 6, 2},
      {{0.2f, 0.4f, 0.6f, 1}, SurfaceLook::BuildingWindows}, 7)};
  BakedScenery baked;
  BakeScenery(scenery, 60.f, 0.f, baked);
  ASSERT_EQ(baked.chunks.size(), 1u);
  // Five faces: the bottom rests on the ground and is left out.
  EXPECT_EQ(baked.chunks[0].indexCount, 5 * 6);
  EXPECT_EQ(baked.vertices.size(), 20u * kBakedFloats);
  for (std::uint32_t i : baked.indices) {
    const Vector3 world = At(baked, i, 0), normal = At(baked, i, 3), local = At(baked, i, 6);
    // Turned a quarter: the box's 4 m side runs along world z.
    EXPECT_NEAR(std::fabs(world.x - 10), 1.f, 1e-4f);
    EXPECT_NEAR(std::fabs(world.z - 20), 2.f, 1e-4f);
    EXPECT_GE(world.y, -1e-4f);
    EXPECT_NEAR(normal.Magnitude(), 1.f, 1e-4f);
    EXPECT_GT(normal.y, -0.5f);
    EXPECT_NEAR(std::fabs(local.x), 2.f, 1e-4f) << "position on the box in metres";
    const float* rest = &baked.vertices[static_cast<std::size_t>(i) * kBakedFloats + 12];
    EXPECT_FLOAT_EQ(rest[1], 3.f) << "half height";
    EXPECT_FLOAT_EQ(rest[3], 10.f) << "centre";
    EXPECT_FLOAT_EQ(rest[7], 0.4f) << "green";
    EXPECT_FLOAT_EQ(rest[10], static_cast<float>(SurfaceLook::BuildingWindows));
    EXPECT_FLOAT_EQ(rest[11], 7.f);
  }
}

TEST(SceneryBaking, ChunksSplitByLookAndCellWithGroundApart) {
  const std::vector<MeshInstance> scenery = {
      MeshInstance::Make(PrimitiveKind::Box, {5, 5, 5}, {}, {2, 10, 2}, {}),
      MeshInstance::Make(PrimitiveKind::Plane, {0, 0, 0}, {}, {100, 1, 100}, {{}, SurfaceLook::Grass}),
      MeshInstance::Make(PrimitiveKind::Box, {70, 5, 5}, {}, {2, 10, 2}, {}),
      MeshInstance::Make(PrimitiveKind::Box, {10, 5, 8}, {}, {2, 10, 2}, {}),
      MeshInstance::Make(PrimitiveKind::Box, {12, 5, 8}, {}, {2, 10, 2}, {{}, SurfaceLook::KerbStripes}),
      // Raised off the ground: its underside can be seen, so it stays.
      MeshInstance::Make(PrimitiveKind::Box, {14, 5, 8}, {}, {2, 2, 2}, {{}, SurfaceLook::KerbStripes}),
  };
  BakedScenery baked;
  BakeScenery(scenery, 60.f, 0.f, baked);
  ASSERT_EQ(baked.chunks.size(), 4u);
  EXPECT_EQ(baked.chunks[0].look, SurfaceLook::Plain);
  EXPECT_EQ(baked.chunks[0].indexCount, 2 * 30) << "the two near boxes share a cell";
  EXPECT_EQ(baked.chunks[0].boundsMin.x, 4.f);
  EXPECT_EQ(baked.chunks[0].boundsMax.x, 11.f);
  EXPECT_EQ(baked.chunks[1].boundsMin.x, 69.f) << "the far box has a cell of its own";
  EXPECT_EQ(baked.chunks[2].look, SurfaceLook::Grass);
  EXPECT_TRUE(baked.chunks[2].ground);
  EXPECT_EQ(baked.chunks[2].indexCount, 6);
  EXPECT_EQ(baked.chunks[3].look, SurfaceLook::KerbStripes);
  EXPECT_EQ(baked.chunks[3].indexCount, 30 + 36);
  int covered = 0, pieces = 0;
  for (const BakedChunk& chunk : baked.chunks) {
    EXPECT_EQ(chunk.firstIndex, covered) << "chunks are contiguous runs";
    EXPECT_EQ(chunk.firstPiece, pieces);
    // Each piece is one instance's run of triangles inside its chunk's run.
    int pieceIndex = chunk.firstIndex;
    for (int p = chunk.firstPiece; p < chunk.firstPiece + chunk.pieceCount; ++p) {
      EXPECT_EQ(baked.pieces[p].firstIndex, pieceIndex);
      pieceIndex += baked.pieces[p].indexCount;
    }
    EXPECT_EQ(pieceIndex, chunk.firstIndex + chunk.indexCount);
    covered += chunk.indexCount;
    pieces += chunk.pieceCount;
  }
  EXPECT_EQ(covered, static_cast<int>(baked.indices.size()));
  ASSERT_EQ(pieces, 6);
  EXPECT_EQ(baked.chunks[3].pieceCount, 2);
  ExpectNear(baked.pieces[5].centre, {14, 5, 8});
  ExpectNear(baked.pieces[5].halfExtents, {1, 1, 1});
}

TEST(SceneryBaking, OnlyTheFacesTurnedToTheCameraAreKept) {
  // A 2 m box floating at the origin: six faces, two triangles each.
  const std::vector<MeshInstance> scenery = {
      MeshInstance::Make(PrimitiveKind::Box, {0, 5, 0}, Quaternion::Euler(0, 30, 0), {2, 2, 2}, {})};
  BakedScenery baked;
  BakeScenery(scenery, 60.f, 0.f, baked);
  std::vector<float> planes;
  BakeFacePlanes(baked, planes);
  ASSERT_EQ(planes.size(), baked.indices.size() / 3 * 4);
  const int count = static_cast<int>(baked.indices.size());
  ASSERT_EQ(count, 36);
  struct Case {
    FacingTest camera;
    int triangles;
  } cases[] = {
      {{{0, 5, -20}, {0, 0, 1}, false}, 4},    // ahead of two side faces (the box is turned 30 degrees)
      {{{0, 30, 0}, {0, -1, 0}, false}, 2},    // straight above: the top only
      {{{-20, 25, -20}, {1, -1, 1}, false}, 6},  // above a corner: top and two sides
      {{{0, 5, 0.5f}, {0, 0, 1}, false}, 0},   // inside the box: every face turns away
      {{{0, 0, 0}, {0.3f, -1, 0.2f}, true}, 6},  // a map looking down aslant: top and two sides, wherever it is
      {{{0, 0, 0}, {0, -1, 0}, true}, 10},     // straight down the sides are edge-on: kept for the GL to judge
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out;
    AppendFacingTriangles(baked.indices, planes, 0, count, c.camera, out);
    EXPECT_EQ(static_cast<int>(out.size()), 3 * c.triangles) << c.camera.eye.x << "," << c.camera.eye.y;
    // What is kept faces the eye: its outward normal points toward it.
    for (std::size_t t = 0; t < out.size(); t += 3) {
      const Vector3 a = At(baked, out[t], 0), b = At(baked, out[t + 1], 0), d = At(baked, out[t + 2], 0);
      Vector3 n = Vector3::Cross(b - a, d - a);
      if (Vector3::Dot(n, At(baked, out[t], 3)) < 0) n = -n;
      if (!c.camera.orthographic) {
        EXPECT_GT(Vector3::Dot(n, c.camera.eye - a), 0.f);
      }
    }
  }
  // Appending adds to what is there, a range at a time.
  std::vector<std::uint32_t> out = {7, 7, 7};
  AppendFacingTriangles(baked.indices, planes, 6, 6, {{0, 30, 0}, {0, -1, 0}, false}, out);
  EXPECT_EQ(out.size() % 3, 0u);
  EXPECT_EQ(out[0], 7u);
}

}  // namespace
}  // namespace kb
