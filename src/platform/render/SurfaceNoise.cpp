#include "platform/render/SurfaceNoise.h"

#include <cmath>

namespace kb {

namespace {

float Fract(float v) { return v - std::floor(v); }

// A random value for each lattice point, the lattice wrapping so the texture tiles.
float Hash(int x, int y) {
  x = ((x % kSurfaceNoiseCells) + kSurfaceNoiseCells) % kSurfaceNoiseCells;
  y = ((y % kSurfaceNoiseCells) + kSurfaceNoiseCells) % kSurfaceNoiseCells;
  float qx = Fract(x * 0.1031f), qy = Fract(y * 0.1031f), qz = Fract(x * 0.1031f);
  const float d = qx * (qy + 33.33f) + qy * (qz + 33.33f) + qz * (qx + 33.33f);
  qx += d;
  qy += d;
  qz += d;
  return Fract((qx + qy) * qz);
}

float Smooth(float f) { return f * f * (3.f - 2.f * f); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float SurfaceNoiseAt(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float ux = Smooth(x - fx), uy = Smooth(y - fy);
  return Mix(Mix(Hash(ix, iy), Hash(ix + 1, iy), ux), Mix(Hash(ix, iy + 1), Hash(ix + 1, iy + 1), ux), uy);
}

std::vector<std::uint8_t> PaintSurfaceNoise() {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(kSurfaceNoiseSize) * kSurfaceNoiseSize);
  // Each texel holds the noise at its centre, where the GL's linear filter reads it back.
  for (int y = 0; y < kSurfaceNoiseSize; ++y) {
    for (int x = 0; x < kSurfaceNoiseSize; ++x) {
      const float n = SurfaceNoiseAt((x + 0.5f) / kSurfaceNoiseTexelsPerCell, (y + 0.5f) / kSurfaceNoiseTexelsPerCell);
      texels[static_cast<std::size_t>(y) * kSurfaceNoiseSize + x] =
          static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(n, 0.f), 1.f) * 255.f));
    }
  }
  return texels;
}

}  // namespace kb
