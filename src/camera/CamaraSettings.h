#pragma once
// The gameplay camera controller. Only the entry points the HUD's gear buttons and the
// passengers use exist so far; the camera modes plug in behind them, and the HUD reaches them
// through `Instance`, the passengers through the rig tagged "CamaraParent".

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class CamaraSettings : public kb::Component {
 public:
  static inline kb::Slot<CamaraSettings> Instance;

  // The Reverse gear button was pressed.
  void ReverseCamara();
  // The Drive gear button was pressed.
  void Resetcamaraposfordirve();
  // A passenger gets in or out: during play the car is held and its controls hidden while
  // they walk; ResetCAmarapos gives both back.
  void PAssengerEntryCamara();
  void ResetCAmarapos();

 protected:
  void Awake() override;
};
