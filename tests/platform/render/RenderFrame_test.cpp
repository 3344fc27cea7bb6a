/*
 * Pins down the plain data the renderers work from, with no window or graphics device. The matrix
 * tests fix the order in which transforms apply, which the packed instances rely on since each
 * begins with a matrix. Mesh instances then go through packing, either whole by kind or for one
 * camera, which drops what is out of view or too small and sends small wheels to simpler
 * cylinders. The mesh tests hold the winding that culling needs. Tests share no state, so their
 * order does not matter.
 */
#include "platform/render/RenderFrame.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/InstancePacking.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace kb {
namespace {

using test::ExpectNear;

TEST(Matrix4, TrsScalesThenTurnsThenMoves) {
  // Heading 90 turns +z to +x.
  Matrix4 m = Matrix4::TRS({10, 0, 5}, Quaternion::Euler(0, 90, 0), {2, 1, 4});
  // (0, 0, 1) is scaled to (0, 0, 4), turned to (4, 0, 0) and moved to (14, 0, 5). Turning before
  // scaling would stretch it by the x factor 2 instead and give 12.
  ExpectNear(m.TransformPoint({0, 0, 1}), {14, 0, 5});
  ExpectNear(m.TransformPoint({1, 0, 0}), {10, 0, 3});
  // The scale comes back along the object's own axes: z is still 4 although the turn points that
  // axis along the world's x.
  ExpectNear(m.AxisScale(), {2, 1, 4});
  ExpectNear(m.Translation(), {10, 0, 5});
}

TEST(Matrix4, ProductAppliesTheRightFactorFirst) {
  Matrix4 parent = Matrix4::TRS({0, 3, 0}, Quaternion::Euler(0, 90, 0), Vector3::One());
  Matrix4 child = Matrix4::TRS({0, 0, 2}, Quaternion::Identity(), Vector3::One());
  // The child puts its origin at (0, 0, 2), the parent turns that to (2, 0, 0) and lifts it by 3.
  // With the factors swapped the answer would be (0, 3, 2).
  ExpectNear((parent * child).TransformPoint({0, 0, 0}), {2, 3, 0});
}

TEST(UiIcons, NamesRoundTripAndUnknownNamesDrawPlain) {
  for (int i = 1; i < kUiIconCount; ++i) {
    auto icon = static_cast<UiIcon>(i);
    EXPECT_EQ(UiIconFromName(UiIconName(icon)), icon) << UiIconName(icon);
  }
  EXPECT_EQ(UiIconFromName("traffic_green"), UiIcon::TrafficLightGreen);
  // Lookup minds the case of letters: "coin" is the icon's name, so the capital makes this an
  // unknown one, which falls back to None rather than failing.
  EXPECT_EQ(UiIconFromName("Coin"), UiIcon::None);
  EXPECT_EQ(UiIconFromName(""), UiIcon::None);
}

TEST(InstancePacking, GroupsByKindAndAddsShadowsForCastersOnly) {
  std::vector<MeshInstance> meshes = {
      MeshInstance::Make(PrimitiveKind::Box, {1, 0.5f, 2}, {}, {2, 1, 4}, {{1, 0, 0, 1}}, 3, true),
      MeshInstance::Make(PrimitiveKind::Cylinder, {}, {}, Vector3::One(), {}, 0, false),
      MeshInstance::Make(PrimitiveKind::Box, {}, {}, Vector3::One(), {{0, 1, 0, 1}, SurfaceLook::Asphalt}, 40),
  };
  PackedInstances packed;
  PackInstances(meshes, packed);
  EXPECT_EQ(packed.Count(PrimitiveKind::Box), 2);
  EXPECT_EQ(packed.Count(PrimitiveKind::Cylinder), 1);
  EXPECT_EQ(packed.Count(PrimitiveKind::Wedge), 0);
  ASSERT_EQ(packed.ShadowCount(), 1);

  // Instances of one kind lie end to end, kInstanceFloats apart: 16 floats of matrix with the
  // translation from index 12, then colour from 16, look at 20 and layer at 21. A change to this
  // layout has to be made here too.
  const std::vector<float>& boxes = packed.byKind[static_cast<int>(PrimitiveKind::Box)];
  EXPECT_EQ(boxes[12], 1.f);     // translation x of the first box
  EXPECT_EQ(boxes[16], 1.f);     // its red
  EXPECT_EQ(boxes[21], 3.f);     // its layer
  EXPECT_EQ(boxes[kInstanceFloats + 20], static_cast<float>(SurfaceLook::Asphalt));
  EXPECT_EQ(boxes[kInstanceFloats + 21], 31.f);  // out-of-range layers clamp to the last one

  // The shadow lies flat under the caster, a little larger than its footprint.
  Matrix4 shadow;
  std::copy_n(packed.shadows.begin(), 16, shadow.m.begin());
  // The caster is centred at y 0.5 and is 1 tall, so its underside is at y 0, where the shadow is
  // expected.
  ExpectNear(shadow.Translation(), {1, 0, 2});
  EXPECT_GT(shadow.AxisScale().x, 2.f);
  EXPECT_GT(shadow.AxisScale().z, 4.f);
  EXPECT_NEAR(shadow.AxisScale().y, 1.f, 1e-5f);
}

TEST(PrimitiveMeshes, EveryFaceIsWoundTheSameWayRelativeToItsOutside) {
  // With the world-to-screen mapping mirrored, front faces have Cross(b-a, c-a) pointing
  // against the stored normal; a single flipped face would vanish under back-face culling.
  for (int k = 0; k < kPrimitiveKindCount; ++k) {
    PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<PrimitiveKind>(k));
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Goes through the index list, since corners are shared between triangles. A vertex starts
    // with its position and has its normal from float 3 on.
    auto position = [&](std::size_t i) {
      const float* v = &mesh.vertices[mesh.indices[i] * kVertexFloats];
      return Vector3{v[0], v[1], v[2]};
    };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const float* n = &mesh.vertices[mesh.indices[t] * kVertexFloats + 3];
      Vector3 cross = Vector3::Cross(position(t + 1) - position(t), position(t + 2) - position(t));
      // The strict comparison also catches a triangle with no area, whose cross product is zero.
      EXPECT_LT(Vector3::Dot(cross, {n[0], n[1], n[2]}), 0.f) << "kind " << k << " triangle " << t / 3;
    }
  }
  // Corners are shared: a box has 24 distinct corners (4 per face), not 36.
  EXPECT_EQ(BuildPrimitiveMesh(PrimitiveKind::Box).vertices.size(), 24u * kVertexFloats);
}

TEST(NullRenderer, CountsWhatWouldBeDrawnAndSavesNothing) {
  NullRenderer renderer;
  StaticBatch city{1, 0, std::vector<MeshInstance>(3)};
  RenderFrame frame;
  frame.meshes.resize(2);
  // The frame holds pointers, so the batch has to outlive the Render call. A null entry is
  // skipped: the count of 5 is 2 loose meshes plus 3 in the batch.
  frame.staticBatches = {&city, nullptr};
  UiText hello;
  hello.text = "Hi";
  frame.ui.items.push_back(hello);
  renderer.Render(frame);
  EXPECT_EQ(renderer.LastFrameStats().meshInstances, 5);
  EXPECT_EQ(renderer.LastFrameStats().uiItems, 1);
  EXPECT_EQ(renderer.LastFrameStats().drawCalls, 0);
  EXPECT_TRUE(renderer.CaptureFrame().Empty());
  EXPECT_FALSE(renderer.Screenshot("/tmp/never.png"));
  renderer.Resize(800, 600);
  EXPECT_EQ(renderer.Width(), 800);
  // A size with a negative side is refused as a whole, so the height stays 600 and does not become
  // 5.
  renderer.Resize(-1, 5);
  EXPECT_EQ(renderer.Height(), 600);
}

TEST(RenderCamera, ShowsALayerInItsMaskWithinItsCullDistance) {
  RenderCamera camera;
  camera.position = {0, 0, 0};
  camera.cullingMask = ~(1u << 4);
  camera.layerCullDistances[2] = 50.f;
  struct Case {
    int layer;
    // The last case tells distance from depth: (30, 0, 45) is only 45 ahead but about 54 away,
    // past the limit of 50. Layer 0 was given no distance and still shows at 500.
    Vector3 where;
    bool shown;
  } cases[] = {{0, {0, 0, 500}, true}, {4, {0, 0, 1}, false}, {2, {0, 0, 49}, true}, {2, {30, 0, 45}, false}};
  for (const Case& c : cases) EXPECT_EQ(camera.ShowsLayerAt(c.layer, c.where), c.shown) << "layer " << c.layer;
}

TEST(InstancePacking, CylinderDetailFollowsScreenSize) {
  struct Case {
    float pixels;
    int level;
  } cases[] = {{400.f, 0}, {12.f, 0}, {11.9f, 1}, {4.f, 1}, {3.9f, -1}, {0.f, -1}};
  // Level 0 is the full cylinder, 1 the simpler one and -1 means not drawn. Each limit belongs to
  // the finer side: exactly 12 px is still 0 and exactly 4 px still 1.
  for (const Case& c : cases) EXPECT_EQ(CylinderDetailLevel(c.pixels), c.level) << c.pixels << " px";

  ScreenScale perspective{{0, 0, 0}, {0, 0, 1}, false, 600.f};
  // 600 px for a size of 1 at a distance of 1, so 600 * 0.6 / 60 = 6.
  EXPECT_FLOAT_EQ(perspective.PixelsAcross({0, 0, 60}, 0.6f), 6.f);
  // Around the eye or behind it: drawn in full whatever its size.
  EXPECT_GE(perspective.PixelsAcross({0, 0, 0.3f}, 0.6f), 12.f);
  EXPECT_GE(perspective.PixelsAcross({0, 0, -50}, 0.6f), 12.f);
  ScreenScale orthographic{{0, 50, 0}, {0, -1, 0}, true, 3.f};
  // Without perspective the distance drops out: 3 px per unit * 0.7 = 2.1 wherever the object is.
  EXPECT_FLOAT_EQ(orthographic.PixelsAcross({100, 0, 100}, 0.7f), 2.1f);
}

TEST(InstancePacking, ACameraPacksOnlyWhatItSeesWithSmallWheelsSimplerAndSpecksLeftOut) {
  auto wheel = [](float z) {
    return MeshInstance::Make(PrimitiveKind::Cylinder, {0, 0.35f, z}, {}, {0.7f, 0.3f, 0.7f}, {}, 0, false);
  };
  auto box = [](float x, float z) {
    return MeshInstance::Make(PrimitiveKind::Box, {x, 1, z}, {}, {2, 1, 4}, {}, 0, false);
  };
  std::vector<MeshInstance> meshes = {
      wheel(5),       // 0.7 m at 5 m: 84 px, full
      wheel(60),      // 7 px: fewer sides
      wheel(200),     // 2.1 px: left out
      box(0, 500),    // 4.8 px: drawn
      box(0, 1000),   // 2.4 px: left out
      box(-500, 10),  // out of view
  };
  meshes[1].material.look = SurfaceLook::Asphalt;
  ScreenScale scale{{0, 1, 0}, {0, 0, 1}, false, 600.f};
  // Looks at x alone, so the box at -500 is dropped by this test and not by its size, which would
  // be enough to draw it.
  auto inView = [](Vector3 centre, Vector3) { return centre.x > -100.f; };
  CameraInstances out;
  PackForCamera(meshes, scale, inView, out);
  EXPECT_EQ(out.full.Count(PrimitiveKind::Cylinder), 1);
  EXPECT_EQ(out.full.Count(PrimitiveKind::Box), 1);
  // Level 1 goes into list 0, as the full cylinders are kept apart in out.full.
  ASSERT_EQ(out.lowCylinders.size(), 1u);
  EXPECT_EQ(out.lowCylinders[0].size(), static_cast<std::size_t>(kInstanceFloats));
  // The flag speaks for full and simpler cylinders together: the near wheel has no special look,
  // but the asphalt one at 60 m is enough to clear it.
  EXPECT_FALSE(out.plain[static_cast<int>(PrimitiveKind::Cylinder)]);  // a low-detail one is asphalt
  EXPECT_TRUE(out.plain[static_cast<int>(PrimitiveKind::Box)]);
  EXPECT_TRUE(out.full.shadows.empty());
  // A map shows a box of 2 px on it, but not a wheel under a pixel.
  ScreenScale map{{0, 50, 0}, {0, -1, 0}, true, 0.5f};
  // Here the box is 0.5 * 4 = 2 px and is kept, though 2.4 px was too little in perspective, so
  // the limit depends on the projection. The wheel is 0.35 px.
  PackForCamera({box(0, 1000), wheel(200)}, map, inView, out);
  EXPECT_EQ(out.full.Count(PrimitiveKind::Box), 1);
  EXPECT_EQ(out.full.Count(PrimitiveKind::Cylinder) + static_cast<int>(out.lowCylinders[0].size()), 0);
  // Packing again for the next camera starts afresh.
  PackForCamera({}, scale, inView, out);
  EXPECT_EQ(out.full.Count(PrimitiveKind::Cylinder), 0);
  EXPECT_TRUE(out.lowCylinders[0].empty());
}

TEST(PrimitiveMeshes, SimplerCylindersKeepTheirOutsideAndShape) {
  for (int sides : {3, 4, 6, 8}) {
    // For 3 sides this gives 3 * (6 + 2) = 24 indices, for 8 sides 3 * (16 + 12) = 84.
    PrimitiveMesh mesh = BuildCylinderMesh(sides);
    // Two triangles a side, and each flat cap fanned from one corner.
    EXPECT_EQ(mesh.indices.size(), static_cast<std::size_t>(3 * (2 * sides + 2 * (sides - 2)))) << sides;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      auto p = [&](std::size_t i) {
        const float* v = &mesh.vertices[mesh.indices[i] * kVertexFloats];
        return Vector3{v[0], v[1], v[2]};
      };
      const float* n = &mesh.vertices[mesh.indices[t] * kVertexFloats + 3];
      Vector3 cross = Vector3::Cross(p(t + 1) - p(t), p(t + 2) - p(t));
      EXPECT_LT(Vector3::Dot(cross, {n[0], n[1], n[2]}), 0.f) << sides << " sides, triangle " << t / 3;
      // Every corner lies on the rim, at radius 0.5 and height 0.5 up or down, so a cap with a
      // vertex in its middle would fail here.
      for (std::size_t k = t; k < t + 3; ++k) {
        EXPECT_NEAR(std::hypot(p(k).x, p(k).z), 0.5f, 1e-5f);
        EXPECT_NEAR(std::fabs(p(k).y), 0.5f, 1e-6f);
      }
    }
  }
  EXPECT_EQ(BuildCylinderMesh(8).indices.size(), BuildPrimitiveMesh(PrimitiveKind::Cylinder).indices.size());
}

}  // namespace
}  // namespace kb
