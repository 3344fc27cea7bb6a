/*
 * Plays the passenger's walk to the car or away from it, steered by the class-wide
 * mPassengerstate. PassengerBehaviuor takes Pickup or Drop, starts the walk and the camera view,
 * moves the state on and schedules CheckPaasengerState, which shows or hides the figure according
 * to the new state. The state must therefore be Pickup or Drop before PassengerBehaviuor is
 * called; with any other value it does nothing.
 */
#include "missions/PassengerScript.h"

#include <cmath>

#include "camera/CamaraSettings.h"
#include "missions/AnimationHandler.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "state/StaticVAriables.h"

void PassengerScript::Start() {
  _goCamarParent = kb::GameObject::FindWithTag("CamaraParent");
  _goGetpoint = kb::GameObject::FindWithTag("Getpoint");
  if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) PassengerBehaviuor();
}

void PassengerScript::CallCamera(bool passengerView) {
  if (!_goCamarParent) return;
  if (auto* camera = _goCamarParent->GetComponent<CamaraSettings>()) {
    if (passengerView)
      camera->PAssengerEntryCamara();
    else
      camera->ResetCAmarapos();
  }
}

void PassengerScript::PassengerBehaviuor() {
  if (!_goPassenger || _goPassenger->destroyed()) return;
  kb::GameObject* target = nullptr;
  ePassengerState next = ePassengerState::None;
  float checkDelay = 0;
  if (mPassengerstate == ePassengerState::Pickup) {
    CallCamera(true);
    OnCompleteWalk();
    target = _goGetpoint;
    next = ePassengerState::Oncar;
    // The check is set for 4 s and the walk for 3 s, which leaves the figure about a second of
    // idling at the car before it is hidden.
    checkDelay = kGetInSeconds;
  } else if (mPassengerstate == ePassengerState::Drop) {
    // The figure is put at the car before the walk is set up, because the tween and the facing
    // below both start from its current position.
    if (_goGetpoint) _goPassenger->transform().SetPosition(_goGetpoint->transform().position());
    CallCamera(true);
    target = DropPOint;
    next = ePassengerState::None;
    // This check falls 1 s into the 3 s walk: it activates a figure that a pick-up had hidden and
    // starts its walk animation.
    checkDelay = kGetOutSeconds;
  } else {
    return;
  }
  if (target) {
    kb::Vector3 to = target->transform().position();
    // A walk still running from an earlier scene would pull the figure toward its old target.
    kb::Tween::Cancel(_goPassenger);
    kb::Tween::Move(_goPassenger, to, kWalkSeconds).SetEase(kb::Ease::Linear).SetOnComplete([this] { OnCompleteidle(); });
    // Facing the target about the vertical only: a get-in point higher than the pavement
    // must not tip the figure over.
    kb::Vector3 from = _goPassenger->transform().position();
    // With less than a millimetre-scale offset over the ground there is no direction to face, so
    // the rotation is kept.
    if (std::fabs(to.x - from.x) + std::fabs(to.z - from.z) > 1e-3f)
      _goPassenger->transform().LookAt({to.x, from.y, to.z});
  }
  // The state changes as the walk begins, not when it ends, so readers see Oncar while the
  // passenger is still walking to the car.
  mPassengerstate = next;
  Invoke(&PassengerScript::CheckPaasengerState, checkDelay);
}

// Reads the state at the moment it runs: Oncar finishes a pick-up by hiding the figure and
// returning the camera, which happens even if the figure is gone.
void PassengerScript::CheckPaasengerState() {
  bool exists = _goPassenger && !_goPassenger->destroyed();
  if (mPassengerstate == ePassengerState::Oncar) {
    if (exists) _goPassenger->SetActive(false);
    CallCamera(false);
  } else if (exists) {
    _goPassenger->SetActive(true);
    OnCompleteWalk();
  }
}

void PassengerScript::OnCompleteidle() {
  if (!_goPassenger) return;
  if (auto* anim = _goPassenger->GetComponent<AnimationHandler>()) anim->RandomIdle();
}

void PassengerScript::OnCompleteWalk() {
  if (!_goPassenger) return;
  if (auto* anim = _goPassenger->GetComponent<AnimationHandler>()) anim->WalkToCar();
}

KB_REGISTER_COMPONENT(PassengerScript) {
  r.Field("_goPassenger", &PassengerScript::_goPassenger)
      .Field("DropPOint", &PassengerScript::DropPOint)
      .Field("_goGetpoint", &PassengerScript::_goGetpoint)
      .Field("_goCamarParent", &PassengerScript::_goCamarParent)
      .Field("PickPoint", &PassengerScript::PickPoint)
      .Field("PickArea", &PassengerScript::PickArea)
      .Field("DropArea", &PassengerScript::DropArea)
      .Operation("PassengerBehaviuor", &PassengerScript::PassengerBehaviuor)
      .Operation("CheckPaasengerState", &PassengerScript::CheckPaasengerState)
      .Operation("OnCompleteidle", &PassengerScript::OnCompleteidle)
      .Operation("OnCompleteWalk", &PassengerScript::OnCompleteWalk);
}

KB_REGISTER_STATICS(PassengerScript) {
  kb::RegisterEnum<ePassengerState>("ePassengerState", {{"None", 0}, {"Pickup", 1}, {"Drop", 2}, {"Oncar", 3}});
  kb::RegisterStaticField("PassengerScript", "mPassengerstate", &PassengerScript::mPassengerstate);
}
