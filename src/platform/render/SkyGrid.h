#pragma once
// The sky as a coarse grid over a camera's view, drawn on the far plane after everything
// else, so it fills only pixels no mesh covered. Where the ground is sure to cover every ray
// below the horizon, the cells below it are left out and the colour buffer needs no clear:
// a software GL writes every pixel of a clear, and tests the depth of every pixel a pass
// covers. Each corner carries how far its view ray climbs; the pixels only clamp and ease
// it, where working the ray out per pixel would cost a division and a normalisation each.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace kb {

constexpr int kSkyGridColumns = 8, kSkyGridRows = 12;

// (kSkyGridColumns + 1) x (kSkyGridRows + 1) corners, bottom row first, each as normalised
// device x and y (-1..1) and the sine of its ray's elevation (negative below the horizon).
std::vector<glm::vec3> SkyGrid(const glm::mat4& inverseViewProj);

// Triangles over the grid's cells where a ray may climb at least `lowestClimb` (the sine of
// its elevation), as indices into its corners; -1 or less gives every cell.
std::vector<unsigned short> SkyGridIndices(const std::vector<glm::vec3>& corners, float lowestClimb);

// A level rectangle of ground: x and z from `min` to `max`, at `height`.
struct GroundRect {
  glm::vec2 min, max;
  float height = 0;
};

// The lowest climb at which a ray from `eye` may miss every one of the ground rectangles
// within `reach` metres of the eye (the far plane's distance): every ray that climbs less
// lands on the ground. The rectangle the eye is above that covers the most decides; none when
// the eye is above none of them.
std::optional<float> LowestMissingClimb(glm::vec3 eye, const std::vector<GroundRect>& ground, float reach);

}  // namespace kb
