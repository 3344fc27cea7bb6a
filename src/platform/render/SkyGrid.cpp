#include "platform/render/SkyGrid.h"

#include <algorithm>
#include <cmath>

namespace kb {

std::vector<glm::vec3> SkyGrid(const glm::mat4& inverseViewProj) {
  std::vector<glm::vec3> corners;
  corners.reserve((kSkyGridColumns + 1) * (kSkyGridRows + 1));
  for (int row = 0; row <= kSkyGridRows; ++row) {
    for (int column = 0; column <= kSkyGridColumns; ++column) {
      const glm::vec2 p{-1.f + 2.f * column / kSkyGridColumns, -1.f + 2.f * row / kSkyGridRows};
      const glm::vec4 nearPoint = inverseViewProj * glm::vec4(p, -1.f, 1.f);
      const glm::vec4 farPoint = inverseViewProj * glm::vec4(p, 1.f, 1.f);
      // The view ray through the corner, from the near plane to the far one (all alike on an
      // orthographic camera).
      const glm::vec3 ray = glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
      const float length = glm::length(ray);
      corners.emplace_back(p, length > 0.f ? ray.y / length : 0.f);
    }
  }
  return corners;
}

std::vector<unsigned short> SkyGridIndices(const std::vector<glm::vec3>& corners, float lowestClimb) {
  std::vector<unsigned short> indices;
  auto at = [](int column, int row) { return static_cast<unsigned short>(row * (kSkyGridColumns + 1) + column); };
  for (int row = 0; row < kSkyGridRows; ++row) {
    for (int column = 0; column < kSkyGridColumns; ++column) {
      const unsigned short a = at(column, row), b = at(column + 1, row), c = at(column + 1, row + 1),
                           d = at(column, row + 1);
      float lo = corners[a].z, hi = lo;
      for (unsigned short i : {b, c, d}) {
        lo = std::min(lo, corners[i].z);
        hi = std::max(hi, corners[i].z);
      }
      // The climb is not quite linear across a cell: half its spread again is room enough.
      if (hi + (hi - lo) * 0.5f < lowestClimb) continue;
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
  return indices;
}

std::optional<float> LowestMissingClimb(glm::vec3 eye, const std::vector<GroundRect>& ground, float reach) {
  std::optional<float> lowest;
  for (const GroundRect& rect : ground) {
    const float height = eye.y - rect.height;
    const float edge = std::min({eye.x - rect.min.x, rect.max.x - eye.x, eye.z - rect.min.y, rect.max.y - eye.z});
    if (height <= 0.f || edge <= 0.f || height >= reach) continue;
    // A ray descending at least height / distance lands within the nearest edge and the reach.
    const float distance = std::min(edge, std::sqrt(reach * reach - height * height));
    const float climb = -height / std::sqrt(height * height + distance * distance);
    if (!lowest || climb > *lowest) lowest = climb;
  }
  return lowest;
}

}  // namespace kb
