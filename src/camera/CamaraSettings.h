#pragma once
// The gameplay camera controller. Only the entry points the HUD's gear buttons use exist so
// far; the camera modes plug in behind them, and the HUD reaches them through `Instance`.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class CamaraSettings : public kb::Component {
 public:
  static inline kb::Slot<CamaraSettings> Instance;

  // The Reverse gear button was pressed.
  void ReverseCamara();
  // The Drive gear button was pressed.
  void Resetcamaraposfordirve();

 protected:
  void Awake() override;
};
