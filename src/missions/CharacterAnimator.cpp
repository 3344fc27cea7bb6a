/*
 * Reduces several requested flags to one state name and writes the five animator bools from it, so
 * the pass that starts a state also ends the previous one. Requests last for one change only,
 * while the animator keeps the result.
 */
#include "missions/CharacterAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

void CharacterAnimator::OnEnable() {
  // The first character enabled holds the slot; later ones do not replace it.
  if (!_characterAnim) _characterAnim = this;
}

void CharacterAnimator::OnDisable() {
  // Whichever character held the slot, it is emptied: the slot never outlives its holder.
  if (_characterAnim) _characterAnim = nullptr;
}

void CharacterAnimator::Start() { _self = gameObject()->GetComponent<kb::Animator>(); }

void CharacterAnimator::Update() {
  if (changeState) ChangeState();
}

void CharacterAnimator::ChangeState() {
  // With run and idle both set, "Run" is picked. With no flag set the name is empty and matches
  // none, so all five bools become false.
  const char* picked = walk ? "Walk" : run ? "Run" : sit ? "Sit" : drive ? "Drive" : idle ? "Idle" : "";
  if (_self)
    for (const char* name : {"Idle", "Walk", "Run", "Sit", "Drive"}) _self->SetBool(name, std::string(name) == picked);
  // A leftover walk would outrank a later run, so every request is dropped, even without an
  // animator.
  walk = idle = run = sit = drive = false;
  changeState = false;
}

KB_REGISTER_COMPONENT(CharacterAnimator) {
  r.Field("walk", &CharacterAnimator::walk)
      .Field("idle", &CharacterAnimator::idle)
      .Field("run", &CharacterAnimator::run)
      .Field("sit", &CharacterAnimator::sit)
      .Field("drive", &CharacterAnimator::drive)
      .Field("changeState", &CharacterAnimator::changeState)
      .Field("_self", &CharacterAnimator::_self)
      .Operation("ChangeState", &CharacterAnimator::ChangeState);
}
