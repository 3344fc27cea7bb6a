/*
 * Copies a character's flags to its animator, but only on request. Start finds the animator, other
 * code sets flags and then `_changeState`, and Update answers with one push. The flags keep their
 * values afterwards and do not exclude one another, so whoever asks for a new state must also
 * clear the old flag.
 */
#include "missions/CharacterAnimSelector.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

// This lookup replaces whatever the scene put in the `_animator` field.
void CharacterAnimSelector::Start() { _animator = gameObject()->GetComponent<kb::Animator>(); }

void CharacterAnimSelector::Update() {
  if (!_changeState) return;
  ChangeState();
  // Cleared even when there was no animator to write to, so a request is not kept for later. A
  // direct call to ChangeState leaves a pending request set, and the next Update pushes again.
  _changeState = false;
}

void CharacterAnimSelector::ChangeState() {
  if (!_animator) return;
  // The strings must match the animator's parameter names, which differ from the fields in more
  // than capitals: sitOnRoad goes to "SittingOnRoad". A new flag needs a row here as well as its
  // registration below.
  const std::pair<const char*, bool> flags[] = {
      {"WithGun", withGun},     {"ClimbingRope", climbingRope}, {"Dancing", dancing},
      {"Sitting", sitting},     {"PsycoRun", psycoRun},         {"TalkingOnPhone", talkingOnPhone},
      {"GirlTalking", girlTalking}, {"TellingSecret", tellingSecret}, {"SittingOnRoad", sitOnRoad},
      {"Yelling", yelling},     {"Hanging", hanging},           {"Run", run},
      {"Walk", walk},           {"Dead", dead},                 {"Idle", idle},
      {"Crouch", crouch},       {"Shoot", shoot},               {"SlowRun", slowRun}};
  // False values are written too, which is what ends an earlier state: moving from walk to run
  // needs walk false and run true in the same push.
  for (auto [name, on] : flags) _animator->SetBool(name, on);
}

KB_REGISTER_COMPONENT(CharacterAnimSelector) {
  r.Field("run", &CharacterAnimSelector::run)
      .Field("walk", &CharacterAnimSelector::walk)
      .Field("dead", &CharacterAnimSelector::dead)
      .Field("idle", &CharacterAnimSelector::idle)
      .Field("dancing", &CharacterAnimSelector::dancing)
      .Field("sitting", &CharacterAnimSelector::sitting)
      .Field("crouch", &CharacterAnimSelector::crouch)
      .Field("climbingRope", &CharacterAnimSelector::climbingRope)
      .Field("shoot", &CharacterAnimSelector::shoot)
      .Field("withGun", &CharacterAnimSelector::withGun)
      .Field("psycoRun", &CharacterAnimSelector::psycoRun)
      .Field("slowRun", &CharacterAnimSelector::slowRun)
      .Field("sitOnRoad", &CharacterAnimSelector::sitOnRoad)
      .Field("yelling", &CharacterAnimSelector::yelling)
      .Field("talkingOnPhone", &CharacterAnimSelector::talkingOnPhone)
      .Field("girlTalking", &CharacterAnimSelector::girlTalking)
      .Field("tellingSecret", &CharacterAnimSelector::tellingSecret)
      .Field("hanging", &CharacterAnimSelector::hanging)
      .Field("_changeState", &CharacterAnimSelector::_changeState)
      .Field("_animator", &CharacterAnimSelector::_animator)
      .Operation("ChangeState", &CharacterAnimSelector::ChangeState);
}
