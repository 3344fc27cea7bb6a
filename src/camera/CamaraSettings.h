#pragma once
// The gameplay camera controller: third person, cockpit (its overlay and the rear-view
// mirror), top view, the reverse view while reversing and the passenger-entry view. Each view
// is a pose marker riding with the player car; a view is entered by copying the marker's local
// pose onto the pivot of the camera rig. The mode lives in StaticVAriables::mCamaraState.
// The HUD's gear buttons and camera button and the C and V keys call in through `Instance`; the
// passengers find it on the rig, by the rig's tag "CamaraParent".

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceSlot.h"
#include "state/GameEnums.h"

namespace kb {
class CarController;
class Canvas;
class Image;
}  // namespace kb

class CamaraSettings : public kb::Component {
 public:
  static inline kb::Slot<CamaraSettings> Instance;

  // The tags of the six markers on the player car.
  static constexpr const char* kCockpitTag = "gFPS";
  static constexpr const char* kThirdPersonTag = "gTPS";
  static constexpr const char* kTopViewTag = "TopViewCamera";
  static constexpr const char* kMirrorTag = "gMirror";
  static constexpr const char* kPassengerTag = "PPC";
  static constexpr const char* kReverseTag = "RVC";
  // Sorting orders of the driving controls' canvas: under the cockpit overlay's (0) or above it.
  static constexpr int kControlsUnderOverlay = -1;
  static constexpr int kControlsOverOverlay = 1;

  // ---- layout ----
  // The rig and its pivot; unless laid out, the scene's follow rig and its child 0.
  kb::Handle<kb::GameObject> gPivot;
  kb::Handle<kb::GameObject> gParentCAm;
  // The overlay's root image (its children go with it) and the driving controls' own canvas;
  // unless laid out, the HUD's.
  kb::Image* CockpitView = nullptr;
  kb::Canvas* ControlsCanvas = nullptr;

  // ---- the car's markers, found by their tags ----
  kb::Handle<kb::GameObject> gFPS;
  kb::Handle<kb::GameObject> gTPS;
  kb::Handle<kb::GameObject> gTopViewCamera;
  kb::Handle<kb::GameObject> go_Mirror;
  kb::Handle<kb::GameObject> gParkPos;
  kb::Handle<kb::GameObject> gReverce;

  eCAMARA_TYPE _ePreviousCamarastate = eCAMARA_TYPE::None;
  kb::Handle<kb::CarController> vehicleController;
  int camCount = 1;

  // The camera button: toggles third person and cockpit, in the driving state only.
  void ChangeCamaraFunction();
  // The three-view cycle: cockpit, top view, third person, whatever the mode and the state.
  void ChangeCameraAngle();
  void Frontcam();
  void ReverseCamara();
  void Resetcamaraposfordirve();
  void PAssengerEntryCamara();
  void ResetCAmarapos();
  // Finds the markers and the car's controller on the player car.
  void CamaraPOsition();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindRig();
  // The camera button's toggle of third person and cockpit, whatever the game state.
  void ToggleView();
  void SetPivotTo(const kb::Handle<kb::GameObject>& marker);
  void ShowCockpit(bool on);
  void SetTouchLook(bool on);
  void EnableAutoFollow();
  void SetCarControl(bool on);
  void EnterThirdPerson();
  void EnterCockpit();

  kb::Handle<kb::GameObject> playerCar_;
};
