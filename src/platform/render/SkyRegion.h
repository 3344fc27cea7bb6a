#pragma once
// The part of the screen where a camera looks above the horizon. Below it the sky gradient
// is its horizon colour, which is the camera's clear colour, so the sky pass only has to
// cover this part: on a software GL every pixel a pass covers costs, even when the depth test
// rejects it.

#include <vector>

#include <glm/glm.hpp>

namespace kb {

// Corners of a convex polygon in normalised device coordinates (x and y in -1..1), in order
// round its edge; empty when the camera sees no sky.
std::vector<glm::vec2> SkyRegion(const glm::mat4& inverseViewProj, const glm::vec3& eye, bool orthographic);

}  // namespace kb
