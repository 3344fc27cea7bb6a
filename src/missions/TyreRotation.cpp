/*
 * Collects the tagged child wheels at Start, then turns them in Update.
 */
#include "missions/TyreRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/scenefile/Registry.h"
#include "state/StaticVAriables.h"

void TyreRotation::Awake() { Tvehicle = gameObject(); }

void TyreRotation::Start() {
  // Emptied first, so a tyre already listed through the registered field is not turned twice a
  // frame.
  myTyre.clear();
  for (auto& child : Tvehicle->children())
    if (child->CompareTag("Tyre")) myTyre.push_back(child.get());
}

void TyreRotation::Update() {
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) return;
  // A turn per frame, not per second: the wheels read as spinning at any frame rate.
  const kb::Quaternion turn = kb::Quaternion::AngleAxis(kDegreesPerFrame, kb::Vector3::Right());
  // Multiplying on the right turns about the tyre's own x axis.
  for (kb::GameObject* tyre : myTyre)
    tyre->transform().SetLocalRotation(tyre->transform().localRotation() * turn);
}

KB_REGISTER_COMPONENT(TyreRotation) {
  r.Field("Tvehicle", &TyreRotation::Tvehicle).Field("myTyre", &TyreRotation::myTyre);
}
