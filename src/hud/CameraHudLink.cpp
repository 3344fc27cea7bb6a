// The HUD's side of the cameras' port: a passenger view holds the running scene's car.

#include "camera/CameraHud.h"
#include "hud/UI_handlerScript.h"
#include "platform/physics/CarController.h"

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
};

LiveHud liveHud;
// Plugged in while the program starts, like the component registrations.
[[maybe_unused]] const bool plugged = (CameraHud::Plug(&liveHud), true);

}  // namespace
