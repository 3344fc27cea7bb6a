#include "camera/CamaraSettings.h"

#include <functional>
#include <string>

#include "camera/CameraHud.h"
#include "camera/CameraTouchMovementControl.h"
#include "camera/PlayerCar.h"
#include "platform/animation/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CarController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "state/StaticVAriables.h"

namespace {

constexpr float kFirstViewDelay = 0.001f;

using Mode = eCAMARA_TYPE;

bool Driving() { return StaticVAriables::mGameState == eGAME_STATE::GamePlay; }

// Markers may be hidden (the mirror, the passenger pose), so the search looks at inactive
// objects too, which the engine's own tag search leaves out.
kb::GameObject* FindTagged(kb::GameObject& root, const std::string& tag) {
  if (root.CompareTag(tag)) return &root;
  for (const auto& child : root.children())
    if (kb::GameObject* found = FindTagged(*child, tag)) return found;
  return nullptr;
}

void Show(const kb::Handle<kb::GameObject>& object, bool on) {
  if (kb::GameObject* g = object.get()) g->SetActive(on);
}

}  // namespace

void CamaraSettings::Awake() {
  Instance = this;
  FindRig();
  CamaraPOsition();
  StaticVAriables::mCamaraState = Mode::Cockpit;
}

void CamaraSettings::Start() {
  // The level set-up makes the car after this controller woke: what was missing then is here now.
  FindRig();
  if (!gFPS.get() || !vehicleController.get()) CamaraPOsition();
  // The scene opener has put the game in the driving state by then: the cockpit mode of
  // creation turns into the third-person view the rig is laid out in.
  Invoke(&CamaraSettings::ChangeCamaraFunction, kFirstViewDelay);
}

// Laid out, or else the scene's follow rig (the controller may sit on it) and its child 0.
void CamaraSettings::FindRig() {
  if (!gParentCAm.get()) {
    auto* follow = gameObject()->GetComponent<kb::FollowCameraRig>();
    if (!follow) follow = kb::Engine::Get().FindObjectOfType<kb::FollowCameraRig>();
    if (follow) gParentCAm = follow->gameObject();
  }
  kb::GameObject* rig = gParentCAm.get();
  if (!gPivot.get() && rig && rig->transform().childCount() > 0)
    gPivot = rig->transform().GetChild(0)->gameObject();
}

void CamaraSettings::CamaraPOsition() {
  kb::GameObject* car = PlayerCar::Find();
  if (!car) return;
  const std::pair<kb::Handle<kb::GameObject>*, const char*> markers[] = {
      {&gFPS, kCockpitTag},       {&gTPS, kThirdPersonTag}, {&gTopViewCamera, kTopViewTag},
      {&go_Mirror, kMirrorTag},   {&gParkPos, kPassengerTag}, {&gReverce, kReverseTag}};
  for (auto [field, tag] : markers) {
    *field = FindTagged(*car, tag);
    if (!field->get()) kb::Log::Warning("CamaraSettings: the player car has no marker tagged \"", tag, "\"");
  }
  vehicleController = car->GetComponent<kb::CarController>();
  playerCar_ = car;
}

// ---- the pieces every view is made of ----------------------------------------------------

void CamaraSettings::SetPivotTo(const kb::Handle<kb::GameObject>& marker) {
  kb::GameObject* pivot = gPivot.get();
  kb::GameObject* pose = marker.get();
  if (!pivot || !pose) return;
  pivot->transform().SetLocalPosition(pose->transform().localPosition());
  pivot->transform().SetLocalEulerAngles(pose->transform().localEulerAngles());
}

// From the driver's seat the overlay stands for the car's inside, so its body is not drawn
// round the eye.
void CamaraSettings::ShowCockpit(bool on) {
  // The HUD lays these out; a controller laid out apart from it asks for them when first needed.
  if (!CockpitView) CockpitView = CameraHud::CockpitOverlay();
  if (!ControlsCanvas) ControlsCanvas = CameraHud::ControlsCanvas();
  Show(go_Mirror, on);
  if (kb::GameObject* car = playerCar_.get())
    for (kb::MeshRenderer* look : car->GetComponentsInChildren<kb::MeshRenderer>(true)) look->SetEnabled(!on);
  if (CockpitView) CockpitView->gameObject()->SetActive(on);
  if (ControlsCanvas) ControlsCanvas->sortingOrder = on ? kControlsOverOverlay : kControlsUnderOverlay;
}

void CamaraSettings::SetTouchLook(bool on) {
  if (kb::GameObject* pivot = gPivot.get())
    if (auto* look = pivot->GetComponent<CameraTouchMovementControl>()) look->SetEnabled(on);
}

void CamaraSettings::EnableAutoFollow() {
  if (kb::GameObject* rig = gParentCAm.get())
    if (auto* follow = rig->GetComponent<kb::FollowCameraRig>()) follow->SetAutoFollow(true);
}

void CamaraSettings::SetCarControl(bool on) {
  if (kb::CarController* car = vehicleController.get()) car->SetCanControl(on);
}

void CamaraSettings::EnterThirdPerson() {
  ShowCockpit(false);
  SetPivotTo(gTPS);
  SetTouchLook(false);
}

// The touch look comes back with the cockpit, so a drag looks round the cabin every time the
// player sits in it, not only before the first switch to third person.
void CamaraSettings::EnterCockpit() {
  ShowCockpit(true);
  SetPivotTo(gFPS);
  EnableAutoFollow();
  SetTouchLook(true);
}

// ---- the player's buttons ----------------------------------------------------------------

void CamaraSettings::ChangeCamaraFunction() {
  if (Driving()) ToggleView();
}

void CamaraSettings::ToggleView() {
  switch (StaticVAriables::mCamaraState) {
    case Mode::Cockpit:
      StaticVAriables::mCamaraState = Mode::ThirdPerson;
      EnterThirdPerson();
      break;
    case Mode::ThirdPerson:
      StaticVAriables::mCamaraState = Mode::Cockpit;
      EnterCockpit();
      _ePreviousCamarastate = Mode::Cockpit;
      Show(gParkPos, false);
      break;
    default:
      _ePreviousCamarastate = StaticVAriables::mCamaraState;
      Show(gParkPos, false);
      break;
  }
}

void CamaraSettings::ChangeCameraAngle() {
  ++camCount;
  switch (camCount) {
    case 1:
      EnterThirdPerson();
      break;
    case 2:
      EnterCockpit();
      break;
    case 3:
      ShowCockpit(false);
      SetPivotTo(gTopViewCamera);
      SetTouchLook(false);
      camCount = 0;
      break;
    default:
      break;
  }
}

void CamaraSettings::Frontcam() {
  ChangeCamaraFunction();
  CameraHud::HoldCar(false);
}

void CamaraSettings::ReverseCamara() {
  if (StaticVAriables::mCamaraState == Mode::Cockpit) return;
  StaticVAriables::mCamaraState = Mode::Reverse;
  SetPivotTo(gReverce);
}

void CamaraSettings::Resetcamaraposfordirve() {
  if (StaticVAriables::mCamaraState != Mode::Reverse) return;
  SetPivotTo(gTPS);
  StaticVAriables::mCamaraState = Mode::ThirdPerson;
}

// ---- the passenger logic's views ---------------------------------------------------------

// Seen from outside, so the cockpit's overlay and mirror go (the return step brings them back
// with the cockpit), and the touch look, which would pull the pivot back into the cabin.
void CamaraSettings::PAssengerEntryCamara() {
  if (!Driving()) return;
  StaticVAriables::mCamaraState = Mode::Parking;
  Show(gParkPos, true);
  ShowCockpit(false);
  SetTouchLook(false);
  SetPivotTo(gParkPos);
  SetCarControl(false);
  CameraHud::HoldCar(true);
}

void CamaraSettings::ResetCAmarapos() {
  Show(gParkPos, false);
  StaticVAriables::mCamaraState = _ePreviousCamarastate == Mode::Cockpit ? Mode::ThirdPerson : Mode::Cockpit;
  // Not gated like the player's button: a passenger who boards behind the pause panel must not
  // leave the drive to go on from the passenger's pose, with the mode saying otherwise.
  ToggleView();
  SetCarControl(true);
  CameraHud::HoldCar(false);
}

KB_REGISTER_COMPONENT(CamaraSettings) {
  r.Field("gPivot", &CamaraSettings::gPivot)
      .Field("gParentCAm", &CamaraSettings::gParentCAm)
      .Field("CockpitView", &CamaraSettings::CockpitView)
      .Field("ControlsCanvas", &CamaraSettings::ControlsCanvas)
      .Field("gFPS", &CamaraSettings::gFPS)
      .Field("gTPS", &CamaraSettings::gTPS)
      .Field("gTopViewCamera", &CamaraSettings::gTopViewCamera)
      .Field("go_Mirror", &CamaraSettings::go_Mirror)
      .Field("gParkPos", &CamaraSettings::gParkPos)
      .Field("gReverce", &CamaraSettings::gReverce)
      .Field("_ePreviousCamarastate", &CamaraSettings::_ePreviousCamarastate)
      .Field("vehicleController", &CamaraSettings::vehicleController)
      .Field("camCount", &CamaraSettings::camCount)
      .Operation("ChangeCamaraFunction", &CamaraSettings::ChangeCamaraFunction)
      .Operation("ChangeCameraAngle", &CamaraSettings::ChangeCameraAngle)
      .Operation("Frontcam", &CamaraSettings::Frontcam)
      .Operation("ReverseCamara", &CamaraSettings::ReverseCamara)
      .Operation("Resetcamaraposfordirve", &CamaraSettings::Resetcamaraposfordirve)
      .Operation("PAssengerEntryCamara", &CamaraSettings::PAssengerEntryCamara)
      .Operation("ResetCAmarapos", &CamaraSettings::ResetCAmarapos)
      .Operation("CamaraPOsition", &CamaraSettings::CamaraPOsition);
}
