#pragma once
// A passenger group (the parent of its pick-up area). The walking and get-in scenes are not
// played yet: a pick-up puts the passenger on board at once and a drop takes them off, so
// passenger levels can already be driven end to end.

#include "platform/core/Component.h"

enum class ePassengerState { None = 0, Pickup = 1, Drop = 2, Oncar = 3 };

class PassengerScript : public kb::Component {
 public:
  // One passenger state for the whole game: a passenger picked up by one group may be
  // dropped through any group's drop area.
  static inline ePassengerState mPassengerstate = ePassengerState::None;

  void PassengerBehaviuor();

 protected:
  void Awake() override;
};
