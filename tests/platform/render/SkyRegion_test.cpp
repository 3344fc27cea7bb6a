#include "platform/render/SkyRegion.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace kb {
namespace {

// A camera at 2 m looking along +z, pitched by `pitchDegrees` (up positive).
glm::mat4 InverseViewProj(float pitchDegrees, bool orthographic = false) {
  const glm::vec3 eye{0, 2, 0};
  const float pitch = glm::radians(pitchDegrees);
  const glm::vec3 forward{0, std::sin(pitch), std::cos(pitch)};
  const glm::mat4 view = glm::lookAt(eye, eye + forward, {0, 1, 0});
  const glm::mat4 projection = orthographic ? glm::ortho(-10.f, 10.f, -10.f, 10.f, 0.3f, 500.f)
                                            : glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.3f, 500.f);
  return glm::inverse(projection * view);
}

float LowestY(const std::vector<glm::vec2>& corners) {
  float lowest = 2.f;
  for (glm::vec2 c : corners) lowest = std::min(lowest, c.y);
  return lowest;
}

TEST(SkyRegion, CoversTheScreenAboveTheHorizonOnly) {
  const glm::vec3 eye{0, 2, 0};
  // Level: the horizon runs through the middle of the screen.
  std::vector<glm::vec2> level = SkyRegion(InverseViewProj(0), eye, false);
  ASSERT_EQ(level.size(), 4u);
  EXPECT_NEAR(LowestY(level), 0.f, 1e-4f);
  // Looking down 14 degrees (a chase camera): the horizon is higher up the screen.
  const float expected = std::tan(glm::radians(14.f)) / std::tan(glm::radians(30.f));
  EXPECT_NEAR(LowestY(SkyRegion(InverseViewProj(-14), eye, false)), expected, 1e-3f);
  // Looking up past half the field of view: all sky. Straight down: none.
  EXPECT_NEAR(LowestY(SkyRegion(InverseViewProj(40), eye, false)), -1.f, 1e-5f);
  EXPECT_TRUE(SkyRegion(InverseViewProj(-89), eye, false).empty());
  // Every ray of an orthographic camera runs the same way.
  EXPECT_EQ(SkyRegion(InverseViewProj(10, true), eye, true).size(), 4u);
  EXPECT_TRUE(SkyRegion(InverseViewProj(-10, true), eye, true).empty());
}

}  // namespace
}  // namespace kb
