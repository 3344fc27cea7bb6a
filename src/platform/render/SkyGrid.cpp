#include "platform/render/SkyGrid.h"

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

std::vector<unsigned short> SkyGridIndices() {
  std::vector<unsigned short> indices;
  auto at = [](int column, int row) { return static_cast<unsigned short>(row * (kSkyGridColumns + 1) + column); };
  for (int row = 0; row < kSkyGridRows; ++row) {
    for (int column = 0; column < kSkyGridColumns; ++column) {
      indices.insert(indices.end(), {at(column, row), at(column + 1, row), at(column + 1, row + 1),
                                     at(column, row), at(column + 1, row + 1), at(column, row + 1)});
    }
  }
  return indices;
}

}  // namespace kb
