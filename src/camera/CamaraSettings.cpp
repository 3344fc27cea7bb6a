#include "camera/CamaraSettings.h"

#include "hud/UI_handlerScript.h"
#include "platform/physics/CarController.h"
#include "platform/scenefile/Registry.h"
#include "state/StaticVAriables.h"

namespace {

void HoldCar(bool held) {
  UI_handlerScript* hud = UI_handlerScript::Instance.get();
  if (!hud) return;
  if (hud->vehicleController) hud->vehicleController->SetCanControl(!held);
  if (held)
    hud->DisableControl();
  else
    hud->Enablecontrol();
}

}  // namespace

void CamaraSettings::Awake() { Instance = this; }

// The camera modes are not laid out yet: both views keep the rig where it is.
void CamaraSettings::ReverseCamara() {}
void CamaraSettings::Resetcamaraposfordirve() {}

void CamaraSettings::PAssengerEntryCamara() {
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) return;
  HoldCar(true);
}

void CamaraSettings::ResetCAmarapos() { HoldCar(false); }

KB_REGISTER_COMPONENT(CamaraSettings) {
  r.Operation("ReverseCamara", &CamaraSettings::ReverseCamara)
      .Operation("Resetcamaraposfordirve", &CamaraSettings::Resetcamaraposfordirve)
      .Operation("PAssengerEntryCamara", &CamaraSettings::PAssengerEntryCamara)
      .Operation("ResetCAmarapos", &CamaraSettings::ResetCAmarapos);
}
