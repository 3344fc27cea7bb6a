#include "platform/render/SkyRegion.h"

namespace kb {

std::vector<glm::vec2> SkyRegion(const glm::mat4& inverseViewProj, const glm::vec3& eye, bool orthographic) {
  // How far the view ray through a screen point climbs, up to a positive factor. For a
  // perspective camera every ray starts at the eye, and the far-plane point is linear in
  // the screen position, so this is linear too and its zero is the horizon line. An
  // orthographic camera's rays all run the same way.
  auto climb = [&](glm::vec2 p) {
    const glm::vec4 far = inverseViewProj * glm::vec4(p, 1.f, 1.f);
    if (!orthographic) return far.y - eye.y * far.w;
    const glm::vec4 nearPoint = inverseViewProj * glm::vec4(p, -1.f, 1.f);
    return far.y / far.w - nearPoint.y / nearPoint.w;
  };
  const glm::vec2 square[] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
  std::vector<glm::vec2> out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = square[i], b = square[(i + 1) % 4];
    const float fa = climb(a), fb = climb(b);
    if (fa >= 0.f) out.push_back(a);
    if ((fa >= 0.f) != (fb >= 0.f)) out.push_back(a + (b - a) * (fa / (fa - fb)));
  }
  if (out.size() < 3) out.clear();
  return out;
}

}  // namespace kb
