#include "platform/render/OcclusionBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kb {
namespace {

constexpr float kAspect = 16.f / 9.f;
constexpr Vector3 kEye{0, 1.5f, 0};

// GL-style perspective times a look-at view: the matrices the renderer hands over.
Matrix4 ViewProj(Vector3 eye, Vector3 target, float fovDeg = 60.f, float nearZ = 0.3f,
                 float farZ = 1000.f) {
  Vector3 f = (target - eye).Normalized();
  Vector3 s = Vector3::Cross(f, Vector3::Up()).Normalized();
  Vector3 u = Vector3::Cross(s, f);
  Matrix4 view;
  view.m = {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0,
            -Vector3::Dot(s, eye), -Vector3::Dot(u, eye), Vector3::Dot(f, eye), 1};
  float t = 1.f / std::tan(fovDeg * kDeg2Rad * 0.5f);
  Matrix4 proj;
  proj.m = {t / kAspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (farZ + nearZ) / (nearZ - farZ), -1,
            0, 0, 2 * farZ * nearZ / (nearZ - farZ), 0};
  return proj * view;
}

struct Box {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  Matrix4 World() const { return Matrix4::TRS(position, rotation, scale); }
};

// The reference answer: does the segment from the eye to `p` pass through the solid box?
bool Blocks(const Box& box, Vector3 eye, Vector3 p) {
  Quaternion inv = box.rotation.Inverse();
  auto local = [&](Vector3 v) {
    Vector3 r = inv * (v - box.position);
    return Vector3{r.x / box.scale.x, r.y / box.scale.y, r.z / box.scale.z};
  };
  Vector3 a = local(eye), d = local(p) - a;
  double t0 = 0, t1 = 1 - 1e-5;
  const float as[3] = {a.x, a.y, a.z}, ds[3] = {d.x, d.y, d.z};
  for (int k = 0; k < 3; ++k) {
    if (std::abs(ds[k]) < 1e-12) {
      if (as[k] < -0.5f || as[k] > 0.5f) return false;
      continue;
    }
    double ta = (-0.5 - as[k]) / ds[k], tb = (0.5 - as[k]) / ds[k];
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  }
  return t0 < t1;
}

bool OnScreen(const Matrix4& vp, Vector3 p) {
  const auto& m = vp.m;
  double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  return w > 0 && std::abs(x) <= w && std::abs(y) <= w && std::abs(z) <= w;
}

// Samples a grid over each face of the box (edges and corners included); true when any sample
// is on screen and no occluder stands between it and the eye.
bool AnyPointVisible(const Matrix4& vp, Vector3 eye, const std::vector<Box>& occluders,
                     Vector3 centre, Vector3 half, int steps = 7) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.f, 1.f}) {
      for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
          float u = -1 + 2.f * i / steps, v = -1 + 2.f * j / steps;
          float c[3];
          c[axis] = side;
          c[(axis + 1) % 3] = u;
          c[(axis + 2) % 3] = v;
          Vector3 p{centre.x + c[0] * half.x, centre.y + c[1] * half.y, centre.z + c[2] * half.z};
          if (!OnScreen(vp, p)) continue;
          bool blocked = std::any_of(occluders.begin(), occluders.end(),
                                     [&](const Box& b) { return Blocks(b, eye, p); });
          if (!blocked) return true;
        }
      }
    }
  }
  return false;
}

// A wall 20 wide and 5 tall across the view, 20 ahead; the camera looks straight down +z.
const Box kWall{{0, 2.5f, 20}, {}, {20, 5, 1}};

struct Case {
  const char* name;
  Vector3 centre;
  Vector3 half;
  bool hidden;
};

TEST(OcclusionBuffer, WallHidesOnlyWhatIsWhollyBehindIt) {
  const Case cases[] = {
      {"straight behind", {0, 1.5f, 30}, {1, 1, 1}, true},
      {"far behind, small", {3, 2, 80}, {0.3f, 0.3f, 0.3f}, true},
      {"peeking past the edge", {16, 1.5f, 30}, {1, 1, 1}, false},
      {"peeking over the top", {0, 8, 30}, {1, 1, 1}, false},
      {"in front of the wall", {0, 1.5f, 10}, {1, 1, 1}, false},
      {"straddling the wall", {0, 1.5f, 20}, {1, 1, 3}, false},
      {"touching the near plane", {0, 1.5f, 0.5f}, {0.3f, 0.3f, 0.3f}, false},
      {"behind the camera", {0, 1.5f, -30}, {1, 1, 1}, false},
      {"behind it but off screen sideways", {0, 1.5f, 30}, {200, 1, 1}, false},
  };
  OcclusionBuffer buffer;
  Matrix4 vp = ViewProj(kEye, {0, 1.5f, 20});
  buffer.Begin(vp);
  buffer.AddBox(kWall.World());
  for (const Case& c : cases) {
    EXPECT_EQ(buffer.Hidden(c.centre, c.half), c.hidden) << c.name;
    if (c.hidden) {
      EXPECT_FALSE(AnyPointVisible(vp, kEye, {kWall}, c.centre, c.half)) << c.name;
    }
  }
}

TEST(OcclusionBuffer, SolidOccluderCoversFromItsFrontSurface) {
  // A block 10 deep: a box inside it, just behind its front face, is hidden, which only the front
  // faces' depths can tell; the back face's depth would leave it showing. The same block mirrored
  // (a negative scale turns its faces' winding round) or seen from above, with its roof as a
  // third front face, must cover the same way.
  struct SolidCase {
    const char* name;
    Box occluder;
    Vector3 eye;
    Vector3 centre;
    Vector3 half;
    bool hidden;
  };
  const Box block{{0, 2.5f, 20}, {}, {20, 5, 10}};
  const Box mirrored{{0, 2.5f, 20}, {}, {-20, 5, -10}};
  const Box turned{{0, 2.5f, 20}, Quaternion::Euler(0, 180, 0), {20, 5, 10}};
  const Vector3 above{0, 12, 0};
  const SolidCase cases[] = {
      {"inside, behind the front face", block, kEye, {0, 1.5f, 17}, {1, 1, 1}, true},
      {"mirrored, inside", mirrored, kEye, {0, 1.5f, 17}, {1, 1, 1}, true},
      {"turned round, inside", turned, kEye, {0, 1.5f, 17}, {1, 1, 1}, true},
      {"straddling the front face", block, kEye, {0, 1.5f, 15}, {1, 1, 1.5f}, false},
      {"mirrored, straddling the front face", mirrored, kEye, {0, 1.5f, 15}, {1, 1, 1.5f}, false},
      {"from above, behind it", block, above, {0, 1, 30}, {1, 1, 1}, true},
      {"from above, poking out of the roof", block, above, {0, 5, 20}, {1, 1, 1}, false},
      {"from above, beyond it in view", block, above, {0, 1, 90}, {1, 1, 1}, false},
  };
  OcclusionBuffer buffer;
  for (const SolidCase& c : cases) {
    Matrix4 vp = ViewProj(c.eye, {0, 1.5f, 30});
    buffer.Begin(vp);
    buffer.AddBox(c.occluder.World());
    EXPECT_EQ(buffer.Hidden(c.centre, c.half), c.hidden) << c.name;
    EXPECT_EQ(AnyPointVisible(vp, c.eye, {c.occluder}, c.centre, c.half), !c.hidden) << c.name;
  }
}

TEST(OcclusionBuffer, BeginForgetsTheLastCamerasOccluders) {
  OcclusionBuffer buffer;
  Matrix4 vp = ViewProj(kEye, {0, 1.5f, 20});
  buffer.Begin(vp);
  EXPECT_FALSE(buffer.Hidden({0, 1.5f, 30}, {1, 1, 1}));
  buffer.AddBox(kWall.World());
  ASSERT_TRUE(buffer.Hidden({0, 1.5f, 30}, {1, 1, 1}));
  buffer.Begin(vp);
  EXPECT_FALSE(buffer.Hidden({0, 1.5f, 30}, {1, 1, 1}));
}

TEST(OcclusionBuffer, OccluderReachingBehindTheNearPlaneHidesNothing) {
  // A long wall down the left of the road: the box beyond it is truly hidden, but the wall
  // starts behind the camera, so it is not used at all. Starting it ahead of the camera counts.
  const Vector3 target{-10, 1.5f, 15}, half{1, 1, 1};
  Matrix4 vp = ViewProj(kEye, {0, 1.5f, 20});
  const Box throughCamera{{-2.5f, 2.5f, 10}, {}, {1, 5, 40}};
  const Box aheadOfCamera{{-2.5f, 2.5f, 15.5f}, {}, {1, 5, 29}};
  ASSERT_FALSE(AnyPointVisible(vp, kEye, {throughCamera}, target, half));
  OcclusionBuffer buffer;
  buffer.Begin(vp);
  buffer.AddBox(throughCamera.World());
  EXPECT_FALSE(buffer.Hidden(target, half));
  buffer.Begin(vp);
  buffer.AddBox(aheadOfCamera.World());
  EXPECT_TRUE(buffer.Hidden(target, half));
}

TEST(OcclusionBuffer, RotatedWallCoversItsOwnSilhouette) {
  // Turned 45 degrees, the wall's +x end comes towards the camera (wider on screen) and its -x
  // end goes away (narrower), so a box off to +x is covered and its mirror image is not.
  const Box turned{{0, 2.5f, 20}, Quaternion::Euler(0, 45, 0), {20, 5, 1}};
  const Box tilted{{0, 2.5f, 20}, Quaternion::Euler(20, 0, 30), {30, 8, 1}};
  Matrix4 vp = ViewProj(kEye, {0, 1.5f, 20});
  OcclusionBuffer buffer;
  buffer.Begin(vp);
  buffer.AddBox(turned.World());
  EXPECT_TRUE(buffer.Hidden({13, 1.5f, 40}, {1, 1, 1}));
  EXPECT_FALSE(buffer.Hidden({-13, 1.5f, 40}, {1, 1, 1}));
  buffer.Begin(vp);
  buffer.AddBox(tilted.World());
  EXPECT_TRUE(buffer.Hidden({0, 2, 40}, {1, 1, 1}));
}

TEST(OcclusionBuffer, NeverHidesAnythingVisibleInRandomScenes) {
  std::mt19937 rng(20261224);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int wrong = 0, hidden = 0, tested = 0;
  // Coarse cells stress the edge and depth-slope handling; the default grid is what ships.
  OcclusionBuffer coarse(16, 9), buffer(64, 36), fine;
  for (int scene = 0; scene < 300; ++scene) {
    Vector3 eye{uni(-2, 2), uni(1, 3), uni(-2, 2)};
    Matrix4 vp = ViewProj(eye, {uni(-8, 8), uni(0, 4), 30}, uni(40, 80));
    std::vector<Box> occluders;
    for (int i = 0, n = 1 + scene % 5; i < n; ++i) {
      occluders.push_back({{uni(-12, 12), uni(0, 6), uni(8, 40)},
                           Quaternion::Euler(uni(-30, 30), uni(0, 360), uni(-30, 30)),
                           {uni(1, 15), uni(1, 10), uni(0.3f, 8)}});
    }
    for (OcclusionBuffer* b : {&coarse, &buffer, &fine}) {
      b->Begin(vp);
      for (const Box& o : occluders) b->AddBox(o.World());
    }
    for (int i = 0; i < 20; ++i) {
      Vector3 centre{uni(-20, 20), uni(0, 8), uni(10, 70)};
      Vector3 half{uni(0.2f, 3), uni(0.2f, 3), uni(0.2f, 3)};
      if (i % 2 == 1) {
        // Small boxes hugging an occluder, partly in front of it and partly behind.
        const Box& o = occluders[i % occluders.size()];
        float reach = std::max({o.scale.x, o.scale.y, o.scale.z}) * 0.6f;
        centre = o.position + Vector3{uni(-reach, reach), uni(-reach, reach), uni(-reach, reach)};
        half = {uni(0.1f, 1), uni(0.1f, 1), uni(0.1f, 1)};
      }
      for (const OcclusionBuffer* b : {&coarse, &buffer, &fine}) {
        ++tested;
        if (!b->Hidden(centre, half)) continue;
        ++hidden;
        if (AnyPointVisible(vp, eye, occluders, centre, half)) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << hidden << " hidden among " << tested;
  EXPECT_GT(hidden, tested / 20) << "the scenes hide a fair share; it should notice some";
}

TEST(OcclusionBuffer, HidesMostBoxesBehindALargeWall) {
  std::mt19937 rng(7);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const Box wall{{0, 5, 20}, {}, {80, 20, 1}};
  Matrix4 vp = ViewProj(kEye, {0, 1.5f, 20});
  OcclusionBuffer buffer;
  buffer.Begin(vp);
  buffer.AddBox(wall.World());
  int truth = 0, hidden = 0;
  for (int i = 0; i < 200; ++i) {
    Vector3 centre{uni(-15, 15), uni(0, 6), uni(30, 80)};
    Vector3 half{uni(0.3f, 2), uni(0.3f, 2), uni(0.3f, 2)};
    if (AnyPointVisible(vp, kEye, {wall}, centre, half)) continue;
    ++truth;
    hidden += buffer.Hidden(centre, half);
  }
  ASSERT_GT(truth, 100);
  EXPECT_GE(hidden, truth * 95 / 100);
}

}  // namespace
}  // namespace kb
