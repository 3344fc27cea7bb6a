// The touch look on the rig pivot and the orbit camera.

#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraRotate.h"
#include "camera/CameraTouchMovementControl.h"
#include "CameraTestSupport.h"
#include "platform/render/Camera.h"

namespace {

using kb::Vector2;
using kb::Vector3;

// Checks two ways of turning a camera by hand: a touch look that swings a pivot under a rig, and a
// camera that orbits a target. The tests feed touches, pointer positions and scroll steps frame by
// frame and compare the resulting speeds, angles and distances with hand-worked values. This
// fixture starts the pivot at a pitch of 45, midway between the limits of 10 and 80, so there is
// equal room both ways. The orbit tests build their scene through MakeOrbit, since the idle
// setting and the target differ between them.
class TouchLookTest : public kb::test::PointerFixture {
 protected:
  TouchLookTest() {
    kb::GameObject* rig = Make("Rig");
    pivot = Make("Pivot", rig);
    kb::GameObject* cam = Make("Camera", pivot);
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<kb::Camera>();
    camera->fieldOfView = 50;
    pivot->transform().SetLocalEulerAngles({45, 0, 0});
    look = pivot->AddComponent<CameraTouchMovementControl>();
    rig->SetActive(true);
    pivot->SetActive(true);
    cam->SetActive(true);
    Frames(1);
  }

  float Pitch() const { return pivot->transform().eulerAngles().x; }
  float Yaw() const { return pivot->transform().eulerAngles().y; }

  // A drag of `frames` steps of `step` pixels each, from `from`, then the finger stays down.
  void Drag(Vector2 from, Vector2 step, int frames) {
    // The touch-down gets a frame of its own, so the first step of the drag has an earlier
    // position to be measured from.
    Finger(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      // Positions are counted from the start point, so the finger moves by exactly one step a
      // frame. It is still down on return; callers that want the coasting phase must call Lift.
      Finger(from + step * static_cast<float>(i));
      Frames(1);
    }
  }

  kb::GameObject* pivot = nullptr;
  kb::Camera* camera = nullptr;
  CameraTouchMovementControl* look = nullptr;
};

TEST_F(TouchLookTest, SetsUpTheBandTheCameraAndTheNearLayers) {
  EXPECT_EQ(CameraTouchMovementControl::Instance.get(), look);
  EXPECT_EQ(look->_cameraObj, camera->gameObject());
  // The band is the middle half of the default 1280 pixel screen: 1280 / 4 = 320 up to 960.
  EXPECT_FLOAT_EQ(look->touchLeftLimit, 320);
  EXPECT_FLOAT_EQ(look->touchRightLimit, 960);
  EXPECT_FLOAT_EQ(look->fieldOfView, 50);
  for (int layer = 0; layer < kb::Camera::kLayerCount; ++layer) {
    const bool near = layer == 13 || layer == 19 || layer == 28;
    EXPECT_FLOAT_EQ(camera->layerCullDistances[static_cast<size_t>(layer)], near ? 50.f : 0.f) << layer;
  }
}

TEST_F(TouchLookTest, ADragInTheOuterQuartersDoesNothing) {
  // 319 and 961 lie one pixel outside the band. The drag from 319 drifts right by 0.5 a frame and
  // ends at 321.5, inside it, and must still be ignored: what counts is where the finger came
  // down.
  for (float x : {100.f, 319.f, 961.f, 1200.f}) {
    const float yaw = Yaw(), pitch = Pitch();
    Drag({x, 300}, {0.5f, 4}, 5);
    Lift();
    Frames(3);
    EXPECT_FALSE(look->isSingleTouchEnabled) << x;
    EXPECT_FLOAT_EQ(look->xOffset, 0) << x;
    EXPECT_NEAR(Yaw(), yaw, 1e-3f) << x;
    EXPECT_NEAR(Pitch(), pitch, 1e-3f) << x;
  }
}

TEST_F(TouchLookTest, AHorizontalFlickKeepsTurningAndSlowsByFivePercentAFrame) {
  Drag({600, 300}, {20, 0}, 3);
  EXPECT_TRUE(look->isSingleTouchEnabled);
  // A step of 20 pixels gives a speed of 2, which loses five percent in the same frame: 1.9. The
  // three steps do not add up.
  EXPECT_FLOAT_EQ(look->xOffset, 20 * 0.1f * 0.95f);
  Lift();
  Frames(1);
  EXPECT_FALSE(look->isSingleTouchEnabled);
  float speed = look->xOffset;
  float yaw = Yaw();
  // The speed starts below 2 and shrinks, so the yaw gains less than 40 degrees here and the
  // differences never meet the jump from 360 to 0.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_NEAR(look->xOffset, speed * 0.95f, 1e-5f);
    EXPECT_NEAR(Yaw() - yaw, look->xOffset, 1e-3f);  // the view turns by the speed each frame
    speed = look->xOffset;
    yaw = Yaw();
  }
  EXPECT_NEAR(Pitch(), 45, 1e-3f);
}

TEST_F(TouchLookTest, AVerticalFlickSlowsByTenPercentAndThePitchStaysInItsLimits) {
  Drag({640, 300}, {0, 10}, 2);
  Lift();
  Frames(1);
  float speed = look->yOffset;
  // Without this a speed of zero would pass the loop below, as 0 * 0.9 is still 0.
  ASSERT_GT(speed, 0);
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_NEAR(look->yOffset, speed * 0.9f, 1e-5f);
    speed = look->yOffset;
  }
  struct Case {
    float step;
    float limit;
  };
  // Rising y takes the pitch down to 10 and falling y takes it up to 80. The second case starts
  // where the first ended, so it crosses the whole range.
  for (const Case& c : {Case{400, 10}, Case{-400, 80}}) {
    Drag({640, 360}, {0, c.step}, 4);
    Lift();
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      EXPECT_GE(Pitch(), 10 - 1e-3f);
      EXPECT_LE(Pitch(), 80 + 1e-3f);
    }
    EXPECT_NEAR(Pitch(), c.limit, 1e-3f) << c.step;
  }
}

TEST_F(TouchLookTest, TwoFingersStopTheDragAndThePivotSettlesAtItsParent) {
  Finger({600, 300});
  Frames(1);
  kb::Touch a, b;
  a.fingerId = 1;
  a.position = {600, 300};
  b.fingerId = 2;
  b.position = {700, 300};
  script->SetTouches({a, b});
  Frames(1);
  EXPECT_FALSE(look->isSingleTouchEnabled);
  EXPECT_TRUE(look->isMultiTouchEnabled);
  // 1200 lies beyond the right limit of 960, and the two-finger state is expected to end there.
  b.position = {1200, 300};
  script->SetTouches({a, b});
  Frames(1);
  EXPECT_FALSE(look->isMultiTouchEnabled);
  Lift();

  pivot->transform().SetLocalPosition({0, 0, 4});
  Frames(1);
  // One frame closes 2/60 of the way to the parent: 4 becomes about 3.867. After 600 more frames
  // the remainder is far below the tolerance.
  EXPECT_NEAR(pivot->transform().localPosition().z, 4 * (1 - 2.f / 60), 1e-4f);
  Frames(600);
  EXPECT_NEAR(pivot->transform().localPosition().Magnitude(), 0, 1e-3f);
}

TEST(TouchLookClampAngle, WrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  // A single turn is added or taken off, and just for angles beyond 360 either way. 400 becomes
  // 40, but -330 is left as it is and clamps to 10, though it points the same way as 30. -700
  // becomes -340 and clamps to 10 as well.
  for (const Case& c : {Case{45, 45}, Case{5, 10}, Case{95, 80}, Case{400, 40}, Case{-330, 10}, Case{-700, 10}})
    EXPECT_FLOAT_EQ(CameraTouchMovementControl::ClampAngle(c.angle, 10, 80), c.expected) << c.angle;
  for (const Case& c : {Case{-370, -10}, Case{370, 10}, Case{100, 80}, Case{-100, -80}, Case{800, 80}})
    EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
}

// ---- orbit camera ----------------------------------------------------------------------

class OrbitTest : public kb::test::PointerFixture {
 protected:
  // Fields are set before the camera goes active, so the component starts with them. Without a
  // target, targetObject is left as the component has it.
  CameraRotate* MakeOrbit(float rotateOnOff, bool withTarget = true) {
    if (withTarget) {
      target = Make("Target");
      target->transform().SetPosition({0, 1, 0});
      target->SetActive(true);
    }
    cam = Make("OrbitCam");
    // Level with the target and 5 away from it, which is the start distance the tests expect.
    cam->transform().SetPosition({0, 1, -5});
    orbit = cam->AddComponent<CameraRotate>();
    if (withTarget) orbit->targetObject = &target->transform();
    orbit->rotateOnOff = rotateOnOff;
    cam->SetActive(true);
    return orbit;
  }

  // Reads through targetObject, so it must not be called once the target is destroyed.
  float Distance() const { return Vector3::Distance(cam->transform().position(), orbit->targetObject->position()); }

  kb::GameObject* target = nullptr;
  kb::GameObject* cam = nullptr;
  CameraRotate* orbit = nullptr;
};

TEST_F(OrbitTest, TurnsByItselfOnlyAfterTheIdleTimeAndSlowlyAtFirst) {
  struct Case {
    float rotateOnOff;
    int quietFrames;  // frames that must pass with the yaw unchanged
  };
  // The wait is about fifty frames per unit of the setting: 49 quiet frames for 1 and 99 for 2,
  // with movement due within the next three. Zero and negative settings must stay still for the
  // whole 400.
  for (const Case& c : {Case{1, 49}, Case{2, 99}, Case{0, 400}, Case{-1, 400}}) {
    MakeOrbit(c.rotateOnOff);
    const float start = orbit->xDeg;
    Frames(c.quietFrames);
    EXPECT_FLOAT_EQ(orbit->xDeg, start) << c.rotateOnOff;
    if (c.rotateOnOff <= 0) continue;
    Frames(3);
    const float first = orbit->xDeg - start;
    EXPECT_GT(first, 0) << c.rotateOnOff;
    EXPECT_LT(first, 0.01f) << c.rotateOnOff;
    float last = orbit->xDeg;
    float step = 0;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      // Comparing with the previous step demands a strict speed-up; the check after the loop then
      // caps the step at a thousandth of xSpeed.
      EXPECT_GT(orbit->xDeg - last, step) << "the idle turn speeds up";
      step = orbit->xDeg - last;
      last = orbit->xDeg;
    }
    EXPECT_LE(step, orbit->xSpeed * 0.001f + 1e-6f);
    // A drag stops the idle turn and starts the idle time over.
    script->SetPointer({640, 360}, true);
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->idleTimer, 0);
    EXPECT_FLOAT_EQ(orbit->idleSmooth, 0);
    script->SetPointer({640, 360}, false);
    // The next case makes its own camera and target, so this pair goes first, with a frame for the
    // destruction to take effect.
    kb::Destroy(cam);
    kb::Destroy(target);
    Frames(1);
  }
}

TEST_F(OrbitTest, ScrollingNeverTakesTheDistanceOutOfItsLimits) {
  MakeOrbit(0);
  Frames(1);
  EXPECT_NEAR(Distance(), 5, 1e-3f);
  for (int i = 0; i < 200; ++i) {
    script->Scroll(1);
    Frames(1);
    ASSERT_GE(orbit->desiredDistance, 0.6f);
    // The eased distance gets a small rounding allowance; the desired one is held to the limit
    // exactly.
    ASSERT_GE(orbit->currentDistance, 0.6f - 1e-4f);
  }
  EXPECT_FLOAT_EQ(orbit->desiredDistance, 0.6f);
  EXPECT_NEAR(Distance(), 0.6f, 1e-3f);
  for (int i = 0; i < 200; ++i) {
    script->Scroll(-1);
    Frames(1);
    ASSERT_LE(orbit->desiredDistance, 20.f);
    ASSERT_LE(orbit->currentDistance, 20.f + 1e-4f);
  }
  EXPECT_FLOAT_EQ(orbit->desiredDistance, 20.f);
  EXPECT_NEAR(Distance(), 20, 1e-2f);
  // Becoming active again starts over from the start distance.
  cam->SetActive(false);
  cam->SetActive(true);
  // The camera stood about 20 away when it was switched off, so 5 is the distance from its first
  // activation, not a new measurement.
  EXPECT_FLOAT_EQ(orbit->currentDistance, 5);
  EXPECT_FLOAT_EQ(orbit->desiredDistance, 5);
}

TEST_F(OrbitTest, DraggingTurnsAroundTheTargetWithinThePitchLimits) {
  MakeOrbit(0);
  Frames(1);
  script->SetPointer({640, 360}, true);
  Frames(1);
  for (int i = 1; i <= 40; ++i) {
    // By the fortieth step y is 360 - 1600 = -1240, far past what the limit of 80 needs, so the
    // clamp itself is tested.
    script->SetPointer({640.f + 10 * i, 360.f - 40 * i}, true);
    Frames(1);
    EXPECT_LE(orbit->yDeg, 80);
  }
  EXPECT_FLOAT_EQ(orbit->yDeg, 80);
  EXPECT_GT(orbit->xDeg, 0);
  script->SetPointer({640, 360}, false);
  Frames(300);
  // Settled: looking down at the target from above, still at the orbit distance.
  EXPECT_NEAR(cam->transform().eulerAngles().x, 80, 0.5f);
  EXPECT_NEAR(Distance(), 5, 1e-2f);
  const Vector3 toTarget = (orbit->targetObject->position() - cam->transform().position()).Normalized();
  EXPECT_NEAR(Vector3::Dot(toTarget, cam->transform().forward()), 1, 1e-3f);
}

TEST_F(OrbitTest, WithoutATargetItMakesOneInFrontOfItself) {
  MakeOrbit(1, false);
  ASSERT_NE(orbit->targetObject, nullptr);
  EXPECT_EQ(orbit->targetObject->gameObject()->name(), "Cam Target");
  const Vector3 at = orbit->targetObject->position();
  // Five units ahead of a camera at (0, 1, -5) facing along z is (0, 1, 0), where the other tests
  // put their target.
  EXPECT_NEAR(Vector3::Distance(at, {0, 1, 0}), 0, 1e-4f);
  Frames(2);
  EXPECT_NEAR(Distance(), 5, 1e-3f);
}

TEST_F(OrbitTest, HoldsStillOnceItsTargetIsDestroyed) {
  MakeOrbit(1);
  // At setting 1 the turn begins after about fifty frames, so the camera is moving by now.
  // Otherwise standing still afterwards would prove nothing.
  Frames(100);  // into the idle turn
  kb::Destroy(target);
  Frames(1);
  EXPECT_EQ(orbit->targetObject, nullptr);
  const Vector3 held = cam->transform().position();
  Frames(60);
  EXPECT_EQ(cam->transform().position(), held);
}

}  // namespace
