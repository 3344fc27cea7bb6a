// The camera controller on a small rig and car made in code: what each view switches on and
// off (the mirror, the overlay, the controls' canvas, the car's own body, the touch look) and
// the three-view cycle from a fresh controller.

#include <gtest/gtest.h>

#include "camera/CamaraSettings.h"
#include "camera/CameraTouchMovementControl.h"
#include "CameraTestSupport.h"
#include "platform/animation/FollowCameraRig.h"
#include "platform/physics/CarController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "state/StaticVAriables.h"

namespace {

using kb::Vector3;

// Takes the camera controller through its view changes on a rig, a car with tagged view markers
// and a HUD, and checks what is left on or off after each one. The constructor puts the game in
// the driving state, builds the objects inactive, wires the controller and activates what it needs
// before two frames run. The tests then call the controller and read back the pivot's local
// position, which tells the views apart because the markers stand at different offsets.
class CameraModesTest : public kb::test::PointerFixture {
 protected:
  CameraModesTest() {
    before = StaticVAriables::mGameState;
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    kb::GameObject* rig = Make("Rig");
    follow = rig->AddComponent<kb::FollowCameraRig>();
    // Starts off, so the true expected in the cockpit has to come from something that ran after
    // this line.
    follow->autoFollow = false;
    pivot = Make("Pivot", rig);
    kb::GameObject* cam = Make("Camera", pivot);
    cam->SetTag("MainCamera");
    cam->AddComponent<kb::Camera>();
    look = pivot->AddComponent<CameraTouchMovementControl>();

    car = Make("Car");
    car->SetTag("Player");
    body = car->AddComponent<kb::MeshRenderer>();
    car->AddComponent<kb::CarController>();
    struct Pose {
      const char* tag;
      Vector3 at;
      float pitch;
    };
    // The offsets identify the view: z is 0 for the cockpit, -7 for third person and -5 for the
    // top view, while x = -6 marks the passenger view. Change one here and the numbers in the
    // tests must follow.
    for (const Pose& p : {Pose{CamaraSettings::kCockpitTag, {0, 0, 0}, 10}, Pose{CamaraSettings::kThirdPersonTag, {0, 3, -7}, 20},
                          Pose{CamaraSettings::kTopViewTag, {0, 15, -5}, 60}, Pose{CamaraSettings::kMirrorTag, {0, 1, 0}, 0},
                          Pose{CamaraSettings::kPassengerTag, {-6, 2, 0}, 15}, Pose{CamaraSettings::kReverseTag, {0, 2, 6}, 15}}) {
      kb::GameObject* m = Make(p.tag, car);
      m->SetTag(p.tag);
      m->transform().SetLocalPosition(p.at);
      m->transform().SetLocalEulerAngles({p.pitch, 0, 0});
      // This compares pointers, not text, which works because the poses take their tags from these
      // same constants. The mirror and passenger markers stay inactive, yet the tests expect the
      // controller to find them, so its search has to reach inactive objects.
      if (p.tag != CamaraSettings::kMirrorTag && p.tag != CamaraSettings::kPassengerTag) m->SetActive(true);
    }
    kb::GameObject* hud = Make("Hud");
    hud->AddComponent<kb::Canvas>();
    kb::GameObject* overlay = Make("Overlay", hud);
    kb::GameObject* controls = Make("Controls", hud);
    controlsCanvas = controls->AddComponent<kb::Canvas>();
    camera = Make("CameraControl", hud)->AddComponent<CamaraSettings>();
    camera->CockpitView = overlay->AddComponent<kb::Image>();
    camera->ControlsCanvas = controlsCanvas;
    // The overlay is left out and stays inactive, so a test that sees it shown knows the
    // controller turned it on.
    for (kb::GameObject* g : {rig, pivot, cam, car, hud, controls, camera->gameObject()}) g->SetActive(true);
    Frames(2);
  }
  // The game state is static and outlives the fixture, so it goes back to what it was for the
  // tests that run next.
  ~CameraModesTest() override { StaticVAriables::mGameState = before; }

  Vector3 PivotAt() const { return pivot->transform().localPosition(); }
  bool MirrorShown() const { return camera->go_Mirror.get()->activeSelf(); }
  bool OverlayShown() const { return camera->CockpitView->gameObject()->activeSelf(); }

  eGAME_STATE before;
  kb::FollowCameraRig* follow = nullptr;
  kb::GameObject* pivot = nullptr;
  kb::GameObject* car = nullptr;
  kb::MeshRenderer* body = nullptr;
  kb::Canvas* controlsCanvas = nullptr;
  CameraTouchMovementControl* look = nullptr;
  CamaraSettings* camera = nullptr;
};

TEST_F(CameraModesTest, FindsTheRigAndTheMarkersAndOpensInThirdPerson) {
  EXPECT_EQ(camera->gPivot.get(), pivot);
  for (auto* marker : {&camera->gFPS, &camera->gTPS, &camera->gTopViewCamera, &camera->go_Mirror, &camera->gParkPos,
                       &camera->gReverce})
    EXPECT_NE(marker->get(), nullptr);
  EXPECT_EQ(camera->vehicleController.get(), car->GetComponent<kb::CarController>());
  // Created in the cockpit mode; the call after the first frame, in the driving state, flips it.
  EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
  EXPECT_NEAR(PivotAt().z, -7, 1e-4f);
  EXPECT_FALSE(look->enabled());
}

TEST_F(CameraModesTest, TheCockpitShowsMirrorAndOverlayUnderTheControlsAndHidesTheCarsBody) {
  camera->ChangeCamaraFunction();
  EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::Cockpit);
  EXPECT_TRUE(MirrorShown());
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(controlsCanvas->sortingOrder, CamaraSettings::kControlsOverOverlay);
  EXPECT_FALSE(body->enabled());
  EXPECT_TRUE(look->enabled());
  EXPECT_TRUE(follow->autoFollow);

  camera->ChangeCamaraFunction();
  EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
  EXPECT_FALSE(MirrorShown());
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(controlsCanvas->sortingOrder, CamaraSettings::kControlsUnderOverlay);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(look->enabled());
}

TEST_F(CameraModesTest, TheThreeViewCycleGoesCockpitTopThirdPersonWithoutTouchingTheMode) {
  struct Step {
    float z;
    bool overlay;
    int count;
  };
  // The count after successive calls runs 2, 0, 1, while z runs 0 (cockpit), -5 (top), -7 (third
  // person). The fourth step repeats the first to show that the cycle wraps.
  for (const Step& s : {Step{0, true, 2}, Step{-5, false, 0}, Step{-7, false, 1}, Step{0, true, 2}}) {
    camera->ChangeCameraAngle();
    EXPECT_NEAR(PivotAt().z, s.z, 1e-4f);
    EXPECT_EQ(OverlayShown(), s.overlay);
    EXPECT_EQ(camera->camCount, s.count);
    // The recorded mode stays at third person even while the cockpit is displayed, so mCamaraState
    // does not tell which view this cycle has on screen.
    EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
  }
}

TEST_F(CameraModesTest, ThePassengerViewLeavesTheCockpitAndTheReturnBringsItBack) {
  camera->ChangeCamaraFunction();  // cockpit, recorded
  camera->PAssengerEntryCamara();
  EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::Parking);
  EXPECT_NEAR(PivotAt().x, -6, 1e-4f);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(MirrorShown());
  EXPECT_FALSE(look->enabled());  // would pull the pivot back into the cabin
  EXPECT_FALSE(car->GetComponent<kb::CarController>()->canControl);
  // Thirty further frames would expose a follow or touch look still pulling the pivot away from
  // the marker.
  Frames(30);
  EXPECT_NEAR(PivotAt().x, -6, 1e-4f);
  // The return goes to the view in use before the passenger view. The test enters from the cockpit
  // because third person is the opening view and would not show that the earlier one was
  // remembered.
  camera->ResetCAmarapos();
  EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::Cockpit);
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(car->GetComponent<kb::CarController>()->canControl);
  EXPECT_FALSE(camera->gParkPos.get()->activeSelf());
}

TEST_F(CameraModesTest, OutsideTheDrivingStateTheButtonAndThePassengerViewDoNothing) {
  // The constructor's frames have already run in the driving state, so the view is third person
  // when the pause begins. An unchanged mode and z = -7 show that neither call moved anything.
  StaticVAriables::mGameState = eGAME_STATE::Pause;
  camera->ChangeCamaraFunction();
  camera->PAssengerEntryCamara();
  EXPECT_EQ(StaticVAriables::mCamaraState, eCAMARA_TYPE::ThirdPerson);
  EXPECT_NEAR(PivotAt().z, -7, 1e-4f);
}

}  // namespace
