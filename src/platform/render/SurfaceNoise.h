#pragma once
// The smooth value noise the ground looks use (grass patches, asphalt grain), painted once
// into a small tiling texture: a software GL samples a texture in a few instructions, where
// working the noise out per pixel costs four hashes and their blend.

#include <cstdint>
#include <vector>

namespace kb {

// The texture repeats every kSurfaceNoiseCells noise cells, with kSurfaceNoiseTexelsPerCell
// texels to a cell, so the shaders read Noise(p) at p / kSurfaceNoiseCells.
constexpr int kSurfaceNoiseCells = 32;
constexpr int kSurfaceNoiseTexelsPerCell = 4;
constexpr int kSurfaceNoiseSize = kSurfaceNoiseCells * kSurfaceNoiseTexelsPerCell;

// One byte a texel (0..255 for noise 0..1), kSurfaceNoiseSize x kSurfaceNoiseSize, row by row.
std::vector<std::uint8_t> PaintSurfaceNoise();

// The noise at a point, in cells, wrapping every kSurfaceNoiseCells.
float SurfaceNoiseAt(float x, float y);

}  // namespace kb
