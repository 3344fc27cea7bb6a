#include "platform/render/SkyGrid.h"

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

// Where the horizon crosses the middle column: the screen height at which the climb, linear
// between two corners, turns from negative to positive; -1 or 1 when it never does.
float HorizonHeight(const std::vector<glm::vec3>& grid) {
  const int middle = kSkyGridColumns / 2;
  auto at = [&](int row) { return grid[row * (kSkyGridColumns + 1) + middle]; };
  if (at(0).z >= 0) return -1.f;
  for (int row = 1; row <= kSkyGridRows; ++row) {
    const glm::vec3 below = at(row - 1), above = at(row);
    if (above.z >= 0) return below.y + (above.y - below.y) * (-below.z / (above.z - below.z));
  }
  return 1.f;
}

TEST(SkyGrid, CoversTheWholeViewWithTheHorizonWhereTheCameraSeesIt) {
  const std::vector<glm::vec3> level = SkyGrid(InverseViewProj(0));
  ASSERT_EQ(level.size(), static_cast<std::size_t>((kSkyGridColumns + 1) * (kSkyGridRows + 1)));
  EXPECT_EQ(level.front().x, -1.f);
  EXPECT_EQ(level.front().y, -1.f);
  EXPECT_EQ(level.back().x, 1.f);
  EXPECT_EQ(level.back().y, 1.f);
  // Level: the horizon runs through the middle of the screen, and the top row climbs by half
  // the field of view.
  EXPECT_NEAR(HorizonHeight(level), 0.f, 1e-4f);
  EXPECT_NEAR(level[kSkyGridRows * (kSkyGridColumns + 1) + kSkyGridColumns / 2].z, std::sin(glm::radians(30.f)), 1e-4f);
  // Looking down 14 degrees (a chase camera): the horizon is higher up the screen. Straight
  // elevation is not linear on the screen, so the grid's rows place it to within a pixel or so.
  const float expected = std::tan(glm::radians(14.f)) / std::tan(glm::radians(30.f));
  EXPECT_NEAR(HorizonHeight(SkyGrid(InverseViewProj(-14))), expected, 4e-3f);
  // Looking up past half the field of view: all sky. Straight down: none.
  EXPECT_EQ(HorizonHeight(SkyGrid(InverseViewProj(40))), -1.f);
  EXPECT_EQ(HorizonHeight(SkyGrid(InverseViewProj(-89))), 1.f);
  // Every ray of an orthographic camera runs the same way.
  for (const glm::vec3& corner : SkyGrid(InverseViewProj(10, true))) EXPECT_NEAR(corner.z, std::sin(glm::radians(10.f)), 1e-4f);
  for (const glm::vec3& corner : SkyGrid(InverseViewProj(-10, true))) EXPECT_LT(corner.z, 0.f);
}

// The area of the -1..1 square the triangles cover, each counter-clockwise as the GL's front faces.
double CoveredArea(const std::vector<glm::vec3>& grid, const std::vector<unsigned short>& indices) {
  double area = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const glm::vec2 a = grid[indices[t]], b = grid[indices[t + 1]], c = grid[indices[t + 2]];
    const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(twice, 0.f);
    area += twice / 2;
  }
  return area;
}

TEST(SkyGrid, TrianglesCoverTheCellsWhereARayClimbsHighEnough) {
  const std::vector<glm::vec3> level = SkyGrid(InverseViewProj(0));
  const std::vector<unsigned short> all = SkyGridIndices(level, -2.f);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kSkyGridColumns * kSkyGridRows * 6));
  EXPECT_NEAR(CoveredArea(level, all), 4.0, 1e-4) << "the whole square";
  // Above the horizon, the middle of a level camera's screen: the upper half, and the row
  // just under it for the climb's bend within a cell.
  const double upper = CoveredArea(level, SkyGridIndices(level, 0.f));
  EXPECT_GE(upper, 2.0 - 1e-4);
  EXPECT_LE(upper, 2.0 + 4.0 / kSkyGridRows + 1e-4);
  // Looking straight down, nothing climbs.
  EXPECT_TRUE(SkyGridIndices(SkyGrid(InverseViewProj(-89)), 0.f).empty());
}

TEST(SkyGrid, TheGroundCoversRaysDescendingOntoItWithinItsEdgesAndTheFarPlane) {
  const GroundRect field{{-100, -100}, {100, 100}, 0.f};
  // 2 m above a 200 m square, 40 m from its nearest edge: rays descending more steeply than
  // 2 m in 40 m land on it.
  const auto lowest = LowestMissingClimb({60, 2, 0}, {field}, 400.f);
  ASSERT_TRUE(lowest.has_value());
  EXPECT_NEAR(*lowest, -2.f / std::hypot(2.f, 40.f), 1e-5f);
  // The far plane cuts nearer than the edges.
  EXPECT_NEAR(*LowestMissingClimb({0, 2, 0}, {{{-1000, -1000}, {1000, 1000}, 0.f}}, 100.f), -0.02f, 1e-5f);
  // Beside the square, or under it, it covers nothing.
  EXPECT_FALSE(LowestMissingClimb({150, 2, 0}, {field}, 400.f));
  EXPECT_FALSE(LowestMissingClimb({0, -1, 0}, {field}, 400.f));
  // A small patch under the eye covers less than the field around it, whichever comes first.
  const GroundRect patch{{55, -5}, {65, 5}, 0.01f};
  EXPECT_EQ(LowestMissingClimb({60, 2, 0}, {patch, field}, 400.f), lowest);
  EXPECT_EQ(LowestMissingClimb({60, 2, 0}, {field, patch}, 400.f), lowest);
}

}  // namespace
}  // namespace kb
