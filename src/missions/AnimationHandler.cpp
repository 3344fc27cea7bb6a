/*
 * Passes walk and idle requests to one animator as triggers. Awake settles which animator that is,
 * and without one both requests do nothing.
 */
#include "missions/AnimationHandler.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/scenefile/Registry.h"

void AnimationHandler::Awake() {
  // A figure authored without the reference animates with the animator it carries.
  if (!anim_Char) anim_Char = gameObject()->GetComponent<kb::Animator>();
}

void AnimationHandler::WalkToCar() {
  if (anim_Char) anim_Char->SetTrigger("WalkState");
}

void AnimationHandler::RandomIdle() {
  if (!anim_Char) return;
  // The kind is set before the trigger, so the new pick is in place when the animator acts on it.
  // The upper bound is not itself drawn.
  anim_Char->SetInteger("IdleType", kb::Random::Range(0, kIdleKinds));
  anim_Char->SetTrigger("Idle");
}

KB_REGISTER_COMPONENT(AnimationHandler) {
  r.Field("anim_Char", &AnimationHandler::anim_Char)
      .Operation("WalkToCar", &AnimationHandler::WalkToCar)
      .Operation("RandomIdle", &AnimationHandler::RandomIdle);
}
