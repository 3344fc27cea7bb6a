// The HUD's side of the cameras' port: a passenger view holds the running scene's car, and the
// cockpit view finds the HUD's overlay and car controls.

#include "camera/CameraHud.h"
#include "hud/UI_handlerScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CarController.h"
#include "platform/ui/Canvas.h"

namespace {

class LiveHud final : public CameraHudPort {
 public:
  void HoldCar(bool held) override {
    UI_handlerScript* hud = UI_handlerScript::Instance.get();
    if (!hud) return;
    if (hud->vehicleController) hud->vehicleController->SetCanControl(!held);
    if (held)
      hud->DisableControl();
    else
      hud->Enablecontrol();
  }
  kb::Image* CockpitOverlay() override {
    UI_handlerScript* hud = UI_handlerScript::Instance.get();
    return hud ? hud->CockpitView : nullptr;
  }
  kb::Canvas* ControlsCanvas() override {
    UI_handlerScript* hud = UI_handlerScript::Instance.get();
    return hud && hud->go_CarControls ? hud->go_CarControls->GetComponent<kb::Canvas>() : nullptr;
  }
};

LiveHud liveHud;
// Plugged in while the program starts, like the component registrations.
[[maybe_unused]] const bool plugged = (CameraHud::Plug(&liveHud), true);

}  // namespace
