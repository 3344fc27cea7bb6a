#include "camera/CamaraSettings.h"

#include "camera/CameraHud.h"
#include "platform/scenefile/Registry.h"
#include "state/StaticVAriables.h"

void CamaraSettings::Awake() { Instance = this; }

// The camera modes are not laid out yet: both views keep the rig where it is.
void CamaraSettings::ReverseCamara() {}
void CamaraSettings::Resetcamaraposfordirve() {}

void CamaraSettings::PAssengerEntryCamara() {
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) return;
  CameraHud::HoldCar(true);
}

void CamaraSettings::ResetCAmarapos() { CameraHud::HoldCar(false); }

KB_REGISTER_COMPONENT(CamaraSettings) {
  r.Operation("ReverseCamara", &CamaraSettings::ReverseCamara)
      .Operation("Resetcamaraposfordirve", &CamaraSettings::Resetcamaraposfordirve)
      .Operation("PAssengerEntryCamara", &CamaraSettings::PAssengerEntryCamara)
      .Operation("ResetCAmarapos", &CamaraSettings::ResetCAmarapos);
}
