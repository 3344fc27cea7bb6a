#include "missions/PassengerScript.h"

#include "platform/scenefile/Registry.h"

void PassengerScript::Awake() {
  // Every gameplay scene starts with nobody on board.
  mPassengerstate = ePassengerState::None;
}

void PassengerScript::PassengerBehaviuor() {
  if (mPassengerstate == ePassengerState::Pickup)
    mPassengerstate = ePassengerState::Oncar;
  else if (mPassengerstate == ePassengerState::Drop)
    mPassengerstate = ePassengerState::None;
}

KB_REGISTER_COMPONENT(PassengerScript) { r.Operation("PassengerBehaviuor", &PassengerScript::PassengerBehaviuor); }

KB_REGISTER_STATICS(PassengerScript) {
  kb::RegisterEnum<ePassengerState>("ePassengerState", {{"None", 0}, {"Pickup", 1}, {"Drop", 2}, {"Oncar", 3}});
  kb::RegisterStaticField("PassengerScript", "mPassengerstate", &PassengerScript::mPassengerstate);
}
