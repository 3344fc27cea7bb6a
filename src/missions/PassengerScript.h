#pragma once
// A passenger group (the parent of its pick-up area) and the two short scenes it plays: after
// a pick-up the passenger walks to the car's get-in point and disappears into the car, the car
// held meanwhile; after a drop they step out beside the car and walk to the drop point. One
// class-wide state tells the player car's trigger handler whether a passenger is on board.

#include "platform/core/Component.h"

enum class ePassengerState { None = 0, Pickup = 1, Drop = 2, Oncar = 3 };

class PassengerScript : public kb::Component {
 public:
  // One passenger state for the whole game: a passenger picked up by one group may be
  // dropped through any group's drop area.
  static inline ePassengerState mPassengerstate = ePassengerState::None;

  kb::GameObject* _goPassenger = nullptr;
  kb::GameObject* DropPOint = nullptr;
  kb::GameObject* _goGetpoint = nullptr;
  kb::GameObject* _goCamarParent = nullptr;
  // Authored with the group; the scenes go by the figure, the get-in point and the drop point.
  kb::GameObject* PickPoint = nullptr;
  kb::GameObject* PickArea = nullptr;
  kb::GameObject* DropArea = nullptr;

  void PassengerBehaviuor();
  void CheckPaasengerState();
  void OnCompleteidle();
  void OnCompleteWalk();

  static constexpr float kWalkSeconds = 3.0f;
  static constexpr float kGetInSeconds = 4.0f;
  static constexpr float kGetOutSeconds = 1.0f;

 protected:
  void Start() override;

 private:
  void CallCamera(bool passengerView);
};
