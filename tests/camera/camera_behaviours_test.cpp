// The three small camera behaviours: the gameplay camera's draw distances, the eased follow and
// the smoothed free look.

#include <gtest/gtest.h>

#include "camera/CamaraControlScript.h"
#include "camera/CameraRenderingScript.h"
#include "camera/CameraTouchMovementControl.h"
#include "camera/SmooothFollowCamera.h"
#include "CameraTestSupport.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {

using kb::Vector3;

// Runs three camera components under scripted input and checks the values they leave after a known
// number of frames. The tests build objects inactive, set tags and fields, then activate them and
// step the engine, so the components start with their wiring complete. The class adds nothing to
// its base; it gives these tests a suite of their own.
class CameraBehavioursTest : public kb::test::PointerFixture {};

TEST_F(CameraBehavioursTest, TheDrawDistancesReplaceTheTouchLooksTable) {
  kb::GameObject* pivot = Make("Pivot");
  kb::GameObject* cam = Make("Camera", pivot);
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<kb::Camera>();
  pivot->AddComponent<CameraTouchMovementControl>();
  cam->AddComponent<CameraRenderingScript>();
  pivot->SetActive(true);
  cam->SetActive(true);
  EXPECT_FLOAT_EQ(camera->layerCullDistances[13], 50);  // the touch look's, when it was made
  Frames(1);
  // These eight distances start at layer 24, so layer 26 expects want[2] = 100. Lower layers must
  // read 0, including 13, which held 50 before the frame ran.
  const float want[] = {200, 150, 100, 80, 50, 80, 50, 50};
  for (int layer = 0; layer < kb::Camera::kLayerCount; ++layer)
    EXPECT_FLOAT_EQ(camera->layerCullDistances[static_cast<size_t>(layer)], layer < 24 ? 0.f : want[layer - 24]) << layer;
}

TEST_F(CameraBehavioursTest, TheEasedFollowClosesAShareOfTheWayAndLooksAtItsTarget) {
  kb::GameObject* goal = Make("Goal");
  kb::GameObject* watched = Make("Watched");
  kb::GameObject* cam = Make("Camera");
  goal->transform().SetPosition({10, 0, 0});
  watched->transform().SetPosition({0, 0, 20});
  auto* follow = cam->AddComponent<SmooothFollowCamera>();
  follow->MoveBackPos = &goal->transform();
  follow->target = &watched->transform();
  for (kb::GameObject* g : {goal, watched, cam}) g->SetActive(true);
  Frames(1);
  const float dt = kb::Time::deltaTime();
  EXPECT_TRUE(follow->isSideView);
  // One frame closes 5 * dt of the gap of 10, about 0.83 at a sixtieth of a second.
  EXPECT_NEAR(cam->transform().position().x, 10 * 5 * dt, 1e-3f);
  Frames(200);
  EXPECT_NEAR(cam->transform().position().x, 10, 1e-3f);
  const Vector3 ahead = cam->transform().forward();
  // From (10, 0, 0) to (0, 0, 20) is (-10, 0, 20), of length sqrt(100 + 400), so forward is about
  // (-0.447, 0, 0.894).
  EXPECT_NEAR(ahead.x, -10 / std::sqrt(500.f), 1e-3f);
  EXPECT_NEAR(ahead.z, 20 / std::sqrt(500.f), 1e-3f);
}

TEST_F(CameraBehavioursTest, TheFreeLookFollowsThePointerAndHoldsItsPitchLimit) {
  kb::GameObject* cam = Make("Camera");
  auto* look = cam->AddComponent<CamaraControlScript>();
  cam->SetActive(true);
  script->SetAxis("Mouse Y", 1);
  Frames(1);
  // Smoothed: a third of sensitivity x smoothing in the first frame.
  EXPECT_NEAR(look->_VsmoothMouse.y, 2, 1e-4f);
  Frames(300);
  EXPECT_NEAR(look->_VmouseAbsolute.y, 90, 1e-3f);  // half the 180 degrees clamp
  EXPECT_NEAR(cam->transform().forward().y, 1, 1e-2f);  // looking straight up
  script->SetAxis("Mouse Y", 0);
  script->SetAxis("Mouse X", 1);
  Frames(10);
  EXPECT_GT(look->_VmouseAbsolute.x, 0);
}

}  // namespace
