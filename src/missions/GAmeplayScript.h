#pragma once
// The player car's eyes on the road: turns the trigger volumes the car enters, stays in and
// leaves into mission events (a parking held for a second, a checkpoint passed, a passenger
// picked up or dropped after three seconds, the end zone after the start zone), fails the
// attempt on traffic and fail zones, mirrors a traffic light in the HUD, remembers the last
// save point and drives the level clock every frame of play.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"

class GAmeplayScript : public kb::Component {
 public:
  static inline kb::Slot<GAmeplayScript> Instance;

  bool mbFrontpark = false;
  bool mbBackpark = false;
  float mitimer = 0;  // tenths of a second
  bool mbpicked = false;
  float miCarpicktime = 0;  // tenths of a second
  bool mbdroped = false;
  float miCarDroptime = 0;  // tenths of a second
  bool mbCheckpoint = false;
  bool mbStart = false;
  bool mbEnd = false;
  // The volumes the car last drove through belong to the level, not to the car.
  kb::Handle<kb::GameObject> DeletingObjct;
  kb::Handle<kb::GameObject> DeletePArkingArea;
  kb::Handle<kb::GameObject> go_PassengerParent;
  kb::Handle<kb::GameObject> go_passenger;
  bool mbSignal = false;
  kb::Vector3 LastSavepointPos;
  kb::Handle<kb::GameObject> CarCollidedObj;
  bool CarHitToSavepoint = false;

  void SetCarPositionAfterFail();
  void SetCarFree();
  void AiCarCollision();
  void Signalfunction();

  // What the car's collider reports, by the volume's object.
  void EnterVolume(kb::GameObject& volume);
  void StayVolume(kb::GameObject& volume);
  void ExitVolume(kb::GameObject& volume);
  // One frame of play of `dt` scaled seconds (the engine's frame runs it with the frame time).
  void PlayFrame(float dt);

  // Limits of the tenth-of-a-second timers.
  static constexpr float kParkingTenths = 10;
  static constexpr float kPassengerTenths = 30;
  // The car is held still this long after being put back at a save point.
  static constexpr float kFreezeSeconds = 0.5f;
  static constexpr float kSignalHideDelay = 0.1f;

  void OnTriggerEnter(kb::Collider* other) override;
  void OnTriggerStay(kb::Collider* other) override;
  void OnTriggerExit(kb::Collider* other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowSignal(kb::GameObject& volume);
  // The traffic car run into is the one this car is tailing.
  bool IsTailedCar(const kb::GameObject& volume) const;
};
