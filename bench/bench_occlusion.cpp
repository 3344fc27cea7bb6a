// Cost of the coarse occlusion buffer for one camera on a street: two rows of 50 buildings along
// a road as occluders, and 700 boxes to test (the blocks behind the rows, cars and street
// furniture on the road, far buildings). Headless: no window or GL.
//   bench_occlusion

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/render/OcclusionBuffer.h"

namespace kb {
namespace {

struct TestBox {
  Vector3 centre;
  Vector3 half;
};

struct Street {
  Matrix4 viewProj;
  std::vector<Matrix4> occluders;
  std::vector<TestBox> tests;
};

Matrix4 CameraDownTheRoad() {
  const Vector3 eye{2, 1.5f, -5}, f{0, 0, 1}, s{-1, 0, 0}, u{0, 1, 0};  // looking along +z
  Matrix4 view;
  view.m = {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0,
            -Vector3::Dot(s, eye), -Vector3::Dot(u, eye), Vector3::Dot(f, eye), 1};
  const float n = 0.3f, fa = 1000.f, t = 1.f / std::tan(30.f * kDeg2Rad), aspect = 16.f / 9.f;
  Matrix4 proj;
  proj.m = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (fa + n) / (n - fa), -1,
            0, 0, 2 * fa * n / (n - fa), 0};
  return proj * view;
}

Street BuildStreet() {
  std::mt19937 rng(44);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  Street street;
  street.viewProj = CameraDownTheRoad();
  for (float side : {-1.f, 1.f}) {
    for (int i = 0; i < 50; ++i) {
      float height = uni(6, 25), length = uni(8, 10);
      Vector3 pos{side * 11, height * 0.5f, i * 10.f + 5}, scale{10, height, length};
      street.occluders.push_back(Matrix4::TRS(pos, Quaternion::Euler(0, uni(-3, 3), 0), scale));
    }
  }
  for (int i = 0; i < 700; ++i) {
    float side = i % 2 ? 1.f : -1.f;
    switch (i % 7) {
      case 0: case 1: case 2:  // the blocks behind the rows
        street.tests.push_back({{side * uni(22, 60), uni(3, 12), uni(0, 500)}, {5, uni(3, 12), 5}});
        break;
      case 3: case 4:  // cars and furniture on the road
        street.tests.push_back({{uni(-5, 5), 0.8f, uni(0, 400)}, {1, 0.8f, 2}});
        break;
      default:  // far buildings beyond the end of the road
        street.tests.push_back({{uni(-80, 80), uni(5, 20), uni(520, 800)}, {6, uni(5, 20), 6}});
    }
  }
  return street;
}

// Arguments: the grid's width and height in cells.
void BM_OcclusionStreetCamera(benchmark::State& state) {
  Street street = BuildStreet();
  OcclusionBuffer buffer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int hidden = 0;
  for (auto _ : state) {
    buffer.Begin(street.viewProj);
    for (const Matrix4& m : street.occluders) buffer.AddBox(m);
    hidden = 0;
    for (const TestBox& t : street.tests) hidden += buffer.Hidden(t.centre, t.half);
    benchmark::DoNotOptimize(hidden);
  }
  state.counters["hidden"] = hidden;
  state.counters["tested"] = static_cast<double>(street.tests.size());
}
BENCHMARK(BM_OcclusionStreetCamera)
    ->Args({256, 144})
    ->Args({128, 72})
    ->Args({64, 36})
    ->Unit(benchmark::kMicrosecond);

void BM_OcclusionAddOccluders(benchmark::State& state) {
  Street street = BuildStreet();
  OcclusionBuffer buffer;
  for (auto _ : state) {
    buffer.Begin(street.viewProj);
    for (const Matrix4& m : street.occluders) buffer.AddBox(m);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OcclusionAddOccluders)->Unit(benchmark::kMicrosecond);

void BM_OcclusionTestBoxes(benchmark::State& state) {
  Street street = BuildStreet();
  OcclusionBuffer buffer;
  buffer.Begin(street.viewProj);
  for (const Matrix4& m : street.occluders) buffer.AddBox(m);
  for (auto _ : state) {
    int hidden = 0;
    for (const TestBox& t : street.tests) hidden += buffer.Hidden(t.centre, t.half);
    benchmark::DoNotOptimize(hidden);
  }
}
BENCHMARK(BM_OcclusionTestBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
