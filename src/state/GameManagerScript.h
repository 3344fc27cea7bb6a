#pragma once
// Opens play in a gameplay scene.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class GameManagerScript : public kb::Component {
 public:
  static inline kb::Slot<GameManagerScript> Instance;

 protected:
  void Awake() override;
  void Start() override;
};
