#pragma once
// Tags a showroom car model with its number. Nothing reads it; it names the model for whoever
// looks at the scene.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class CarIndex : public kb::Component {
 public:
  static inline kb::Slot<CarIndex> mee;
  int thisCarIndex = 0;

 protected:
  void Awake() override;
};
