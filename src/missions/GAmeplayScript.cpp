/*
 * Turns the trigger contacts of the player's car into flags and works the flags off once a frame
 * while the game is in GamePlay. The trigger handlers record goal contacts; PlayFrame times the
 * holds and reports finished events to LevelManagerScript, which counts them and can end play
 * through the shared game state. Traffic hits and fail zones skip the flags and fail the attempt
 * at once. Which volumes count as goals depends on the level kind kept in StaticVAriables, so
 * LevelManagerScript::Awake has to set it before contacts are read.
 */
#include "missions/GAmeplayScript.h"

#include "missions/AI_Followrscript.h"
#include "missions/LevelManagerScript.h"
#include "missions/MissionHud.h"
#include "missions/PassengerScript.h"
#include "missions/TrafficSignalController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenefile/Registry.h"
#include "state/StaticVAriables.h"

namespace {

bool InPlay() { return StaticVAriables::mGameState == eGAME_STATE::GamePlay; }
// Set by LevelManagerScript::Awake from the level's first objective, so that objective alone
// decides which goal volumes are read.
eLEVEL_TYPE Kind() { return StaticVAriables::mLevelstate; }
bool IsRun() { return Kind() == eLEVEL_TYPE::Time_Based || Kind() == eLEVEL_TYPE::Tailing; }

// Null when no level manager is set, so callers test it before they report an event.
LevelManagerScript* Rules() { return LevelManagerScript::Instance.get(); }

constexpr int kRedPhase = 1;
// The save point's marker faces along the road; the car model is turned a quarter from it.
constexpr float kSavepointHeadingOffset = -90;

}  // namespace

void GAmeplayScript::Awake() { Instance = this; }

bool GAmeplayScript::IsTailedCar(const kb::GameObject& volume) const {
  auto* follower = gameObject()->GetComponent<AI_Followrscript>();
  // Without a follower or a target the answer is false, and the hit counts as ordinary traffic.
  if (!follower || !follower->T_targetAI) return false;
  // Walks up from the touched object, because the collider may sit on a child of the car that
  // T_targetAI names.
  for (const kb::GameObject* g = &volume; g; g = g->parent())
    if (g == follower->T_targetAI) return true;
  return false;
}

// ---- volumes ----------------------------------------------------------------------------

void GAmeplayScript::OnTriggerEnter(kb::Collider* other) {
  if (other) EnterVolume(*other->gameObject());
}
void GAmeplayScript::OnTriggerStay(kb::Collider* other) {
  if (other) StayVolume(*other->gameObject());
}
void GAmeplayScript::OnTriggerExit(kb::Collider* other) {
  if (other) ExitVolume(*other->gameObject());
}

void GAmeplayScript::ShowSignal(kb::GameObject& volume) {
  auto* light = volume.GetComponentInParent<TrafficSignalController>();
  // Without a controller, mbSignal and the HUD keep what they last showed.
  if (!light) {
    kb::Log::Error("signal zone \"", volume.Path(), "\" has no TrafficSignalController on it or its parents");
    return;
  }
  // Phase 1 gives false; any other phase gives true.
  mbSignal = light->Mypos != kRedPhase;
  MissionHud::ShowSignal(mbSignal);
}

void GAmeplayScript::EnterVolume(kb::GameObject& volume) {
  // These contacts count only in play, so a further hit after a failure does not raise a second
  // offer.
  if (InPlay()) {
    if (volume.CompareTag("AICARS")) {
      if (LevelManagerScript* rules = Rules()) {
        if (IsTailedCar(volume))
          rules->PlayerRanIntoTailedCar();
        else
          rules->PlayerhitAiFunction();
      }
    }
    if (volume.CompareTag("SignalTrigger")) ShowSignal(volume);
    if (volume.CompareTag("LevelFailCollider")) {
      if (LevelManagerScript* rules = Rules()) rules->PlayerEnteredFailZone();
    }
    if (volume.CompareTag("Savepoint")) {
      CarHitToSavepoint = true;
      CarCollidedObj = &volume;
      // The position is copied, so the car can be put back even if the marker is gone; only the
      // heading needs the marker itself.
      LastSavepointPos = volume.transform().position();
    }
  }

  // Goal flags are taken in any game state: a zone entered before play starts keeps its flag until
  // PlayFrame runs.
  const std::string& name = volume.name();
  switch (Kind()) {
    case eLEVEL_TYPE::Parking:
      if (name == "Front" || name == "Back") {
        (name == "Front" ? mbFrontpark : mbBackpark) = true;
        // The parent holds both halves of the slot; PlayFrame hides it once the hold is complete.
        DeletingObjct = volume.parent();
      }
      break;
    case eLEVEL_TYPE::CheckPoint:
      if (volume.CompareTag("Checkpoint")) {
        mbCheckpoint = true;
        DeletingObjct = volume.parent();
      }
      break;
    case eLEVEL_TYPE::Target_Based:
      if (name == "PickupArea") {
        mbpicked = true;
        // The drop uses this parent again to reach the PassengerScript, so it stays set after the
        // pick-up.
        go_PassengerParent = volume.parent();
        DeletePArkingArea = &volume;
      } else if (name == "DropArea") {
        mbdroped = true;
        DeletePArkingArea = &volume;
      } else if (name == "Passenger") {
        go_passenger = &volume;
        volume.SetActive(false);
        if (auto* box = volume.GetComponent<kb::BoxCollider>()) box->SetEnabled(false);
        DeletingObjct = &volume;
      }
      break;
    default:
      break;
  }
  if (IsRun()) {
    if (volume.CompareTag("Start")) mbStart = true;
    // An end zone reached before the start zone does not count.
    if (volume.CompareTag("End") && mbStart) mbEnd = true;
  }
}

void GAmeplayScript::StayVolume(kb::GameObject& volume) {
  // The HUD light follows a light that changes while the car waits, in any state.
  if (volume.CompareTag("SignalTrigger")) ShowSignal(volume);
}

void GAmeplayScript::ExitVolume(kb::GameObject& volume) {
  const std::string& name = volume.name();
  if (Kind() == eLEVEL_TYPE::Parking && (name == "Front" || name == "Back")) {
    (name == "Front" ? mbFrontpark : mbBackpark) = false;
    // PlayFrame does not run out of play, so the timer is cleared here as well; a half left at
    // such a time still restarts the hold.
    mitimer = 0;
  }
  if (Kind() == eLEVEL_TYPE::Target_Based) {
    // Leaving early drops the flag, and the next PlayFrame then sets the matching timer back to
    // zero.
    if (name == "PickupArea") mbpicked = false;
    if (name == "DropArea") mbdroped = false;
  }
  if (volume.CompareTag("SignalTrigger")) Invoke(&GAmeplayScript::Signalfunction, kSignalHideDelay);
}

// ---- per frame --------------------------------------------------------------------------

void GAmeplayScript::Update() {
  if (InPlay()) PlayFrame(kb::Time::deltaTime());
}

// The hold timers use `dt`, while TimeBasedgameplay reads the engine's frame time itself, so
// another `dt` changes the holds but not the level clock. The clock runs after the parking, drop
// and checkpoint events: an objective finished in this frame is already off the list and cannot
// time out.
void GAmeplayScript::PlayFrame(float dt) {
  LevelManagerScript* rules = Rules();

  if (mbpicked) {
    // At a `dt` of 0.02 each frame adds 0.2, so about 150 frames fill the 30 tenths, and the frame
    // after that makes the pick-up.
    if (miCarpicktime < kPassengerTenths) {
      miCarpicktime += dt * 10;
    } else {
      if (DeletePArkingArea) DeletePArkingArea->SetActive(false);
      mbpicked = false;
      PassengerScript::mPassengerstate = ePassengerState::Pickup;
      if (go_PassengerParent)
        if (auto* passenger = go_PassengerParent->GetComponent<PassengerScript>()) passenger->PassengerBehaviuor();
    }
  } else {
    miCarpicktime = 0;
  }

  if (mbdroped) {
    if (miCarDroptime < kPassengerTenths) {
      miCarDroptime += dt * 10;
    } else if (PassengerScript::mPassengerstate == ePassengerState::Oncar) {
      // Reached before the passenger was on board: the timer waits at its limit until they are.
      if (DeletePArkingArea) DeletePArkingArea->SetActive(false);
      mbdroped = false;
      PassengerScript::mPassengerstate = ePassengerState::Drop;
      if (go_PassengerParent)
        if (auto* passenger = go_PassengerParent->GetComponent<PassengerScript>()) passenger->PassengerBehaviuor();
      // The event is counted at the drop, not at the pick-up, so a target count of 2 takes two
      // drops.
      if (rules) rules->TargetBased();
    }
  } else {
    miCarDroptime = 0;
  }

  // Both halves must be touched together for the whole hold, about 50 frames of 0.02 seconds.
  if (mbFrontpark && mbBackpark) {
    if (mitimer < kParkingTenths) {
      mitimer += dt * 10;
    } else {
      // Clearing the flags makes one hold count once; left set, they would count another parking
      // on the next frame of play.
      mbFrontpark = false;
      mbBackpark = false;
      if (rules) rules->CarParkingfunction();
      if (DeletingObjct) DeletingObjct->SetActive(false);
    }
  } else {
    mitimer = 0;
  }

  if (mbCheckpoint) {
    mbCheckpoint = false;
    if (rules) {
      // Counted before the next marker opens: when this finishes the last objective,
      // ActivateCheckpoint finds the list empty and opens nothing.
      rules->CheckPointFunction();
      rules->ActivateCheckpoint();
    }
    if (DeletingObjct) DeletingObjct->SetActive(false);
  }

  if (rules) rules->TimeBasedgameplay();
  // Both kinds of run end at the same zone, so both are reported and CountEvent picks the
  // objectives of the matching type. If the clock has just run out, play is over and
  // CheckLevelComplition does not complete the level.
  if (mbEnd && rules) rules->TimerRacegamePLay();
  if (mbEnd && rules) rules->Tailingplayer();
}

// ---- save points ------------------------------------------------------------------------

void GAmeplayScript::SetCarPositionAfterFail() {
  // A marker with a yaw of 90 puts the car at a yaw of 0. With no marker the angles are zero, and
  // the yaw becomes -90.
  kb::Vector3 angles = CarCollidedObj ? CarCollidedObj->transform().eulerAngles() : kb::Vector3{};
  kb::Quaternion rotation = kb::Quaternion::Euler(angles.x, angles.y + kSavepointHeadingOffset, angles.z);
  // The body is made kinematic so that forces cannot push it until SetCarFree releases it. Without
  // a body the transform is set directly.
  if (auto* body = gameObject()->GetComponent<kb::Rigidbody>()) {
    body->MovePosition(LastSavepointPos);
    body->MoveRotation(rotation);
    body->SetKinematic(true);
  } else {
    transform().SetPosition(LastSavepointPos);
    transform().SetRotation(rotation);
  }
  // Speed from before the fail must not carry on once the car is free.
  if (auto* car = gameObject()->GetComponent<kb::CarController>()) car->SetCurrentSpeed(0);
  Invoke(&GAmeplayScript::SetCarFree, kFreezeSeconds);
}

void GAmeplayScript::SetCarFree() {
  if (auto* body = gameObject()->GetComponent<kb::Rigidbody>()) body->SetKinematic(false);
}

void GAmeplayScript::AiCarCollision() {
  if (LevelManagerScript* rules = Rules()) rules->PlayerhitAiFunction();
}

void GAmeplayScript::Signalfunction() {
  MissionHud::HideSignal();
}

// The registered strings stand apart from the C++ names, so renaming a member here does not rename
// its entry.
KB_REGISTER_COMPONENT(GAmeplayScript) {
  r.Field("mbFrontpark", &GAmeplayScript::mbFrontpark)
      .Field("mbBackpark", &GAmeplayScript::mbBackpark)
      .Field("mitimer", &GAmeplayScript::mitimer)
      .Field("mbpicked", &GAmeplayScript::mbpicked)
      .Field("miCarpicktime", &GAmeplayScript::miCarpicktime)
      .Field("mbdroped", &GAmeplayScript::mbdroped)
      .Field("miCarDroptime", &GAmeplayScript::miCarDroptime)
      .Field("mbCheckpoint", &GAmeplayScript::mbCheckpoint)
      .Field("mbStart", &GAmeplayScript::mbStart)
      .Field("mbEnd", &GAmeplayScript::mbEnd)
      .Field("DeletingObjct", &GAmeplayScript::DeletingObjct)
      .Field("DeletePArkingArea", &GAmeplayScript::DeletePArkingArea)
      .Field("go_PassengerParent", &GAmeplayScript::go_PassengerParent)
      .Field("go_passenger", &GAmeplayScript::go_passenger)
      .Field("mbSignal", &GAmeplayScript::mbSignal)
      .Field("LastSavepointPos", &GAmeplayScript::LastSavepointPos)
      .Field("CarCollidedObj", &GAmeplayScript::CarCollidedObj)
      .Field("CarHitToSavepoint", &GAmeplayScript::CarHitToSavepoint)
      .Operation("SetCarPositionAfterFail", &GAmeplayScript::SetCarPositionAfterFail)
      .Operation("SetCarFree", &GAmeplayScript::SetCarFree)
      .Operation("AiCarCollision", &GAmeplayScript::AiCarCollision)
      .Operation("Signalfunction", &GAmeplayScript::Signalfunction);
}
