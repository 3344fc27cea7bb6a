#pragma once
// The sky as a coarse grid over a camera's whole view, drawn on the far plane after
// everything else, so it fills exactly the pixels no mesh covered and the colour buffer needs
// no clear of its own. Each corner carries how far its view ray climbs; the pixels only clamp
// and ease it, where working the ray out per pixel would cost a division and a normalisation
// each on a software GL.

#include <vector>

#include <glm/glm.hpp>

namespace kb {

constexpr int kSkyGridColumns = 8, kSkyGridRows = 12;

// (kSkyGridColumns + 1) x (kSkyGridRows + 1) corners, bottom row first, each as normalised
// device x and y (-1..1) and the sine of its ray's elevation (negative below the horizon).
std::vector<glm::vec3> SkyGrid(const glm::mat4& inverseViewProj);

// Triangles over the grid's cells, as indices into its corners.
std::vector<unsigned short> SkyGridIndices();

}  // namespace kb
