#include "camera/CamaraSettings.h"

#include "platform/scenefile/Registry.h"

void CamaraSettings::Awake() { Instance = this; }

// The camera modes are not laid out yet: both views keep the rig where it is.
void CamaraSettings::ReverseCamara() {}
void CamaraSettings::Resetcamaraposfordirve() {}

KB_REGISTER_COMPONENT(CamaraSettings) {
  r.Operation("ReverseCamara", &CamaraSettings::ReverseCamara)
      .Operation("Resetcamaraposfordirve", &CamaraSettings::Resetcamaraposfordirve);
}
