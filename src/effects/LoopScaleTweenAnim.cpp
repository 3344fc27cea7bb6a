/*
 * Starts a looping scale tween a set delay after each enabling. OnEnable resets the scale and
 * schedules StartLoop, which clears the object's tweens and begins the loop from scale 1. The
 * easing and loop names registered here let layouts fill the fields of those types, in this
 * component and in others such as MoveTweenAnim.
 */
#include "effects/LoopScaleTweenAnim.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

void LoopScaleTweenAnim::OnEnable() {
  // A start still pending from an earlier showing would otherwise fire as well and restart the
  // loop partway through.
  CancelInvoke(&LoopScaleTweenAnim::StartLoop);
  transform().SetLocalScale(kb::Vector3::One());
  Invoke(&LoopScaleTweenAnim::StartLoop, _delay);
}

void LoopScaleTweenAnim::StartLoop() {
  kb::Tween::Cancel(gameObject());
  // Reset again because StartLoop is also a registered operation and can be called in the middle
  // of a pulse; the loop must begin at 1 to swing between 1 and the target.
  transform().SetLocalScale(kb::Vector3::One());
  // _time is the length of one pass, so at the default 0.5 s a ping-pong takes a second to grow
  // and come back.
  kb::Tween::Scale(gameObject(), {_xx, _yy, 1}, _time).SetEase(_easetype).SetLoop(_looptype);
}

// The layouts name easings and loop kinds by their names, as every effect's fields do.
KB_REGISTER_STATICS(TweenEnums) {
  kb::RegisterEnum<kb::Ease>("Ease", {{"Linear", int(kb::Ease::Linear)},         {"Spring", int(kb::Ease::Spring)},
                                      {"InQuad", int(kb::Ease::InQuad)},         {"OutQuad", int(kb::Ease::OutQuad)},
                                      {"InOutQuad", int(kb::Ease::InOutQuad)},   {"InCubic", int(kb::Ease::InCubic)},
                                      {"OutCubic", int(kb::Ease::OutCubic)},     {"InOutCubic", int(kb::Ease::InOutCubic)},
                                      {"InSine", int(kb::Ease::InSine)},         {"OutSine", int(kb::Ease::OutSine)},
                                      {"InOutSine", int(kb::Ease::InOutSine)},   {"InExpo", int(kb::Ease::InExpo)},
                                      {"OutExpo", int(kb::Ease::OutExpo)},       {"InOutExpo", int(kb::Ease::InOutExpo)},
                                      {"OutBack", int(kb::Ease::OutBack)},       {"OutBounce", int(kb::Ease::OutBounce)},
                                      {"OutElastic", int(kb::Ease::OutElastic)}});
  // A new loop kind needs an entry here before a layout can name it.
  kb::RegisterEnum<kb::LoopKind>("LoopKind", {{"None", int(kb::LoopKind::None)},
                                              {"Clamp", int(kb::LoopKind::Clamp)},
                                              {"PingPong", int(kb::LoopKind::PingPong)}});
}

KB_REGISTER_COMPONENT(LoopScaleTweenAnim) {
  r.Field("_xx", &LoopScaleTweenAnim::_xx)
      .Field("_yy", &LoopScaleTweenAnim::_yy)
      .Field("_time", &LoopScaleTweenAnim::_time)
      .Field("_delay", &LoopScaleTweenAnim::_delay)
      .Field("_easetype", &LoopScaleTweenAnim::_easetype)
      .Field("_looptype", &LoopScaleTweenAnim::_looptype)
      .Operation("StartLoop", &LoopScaleTweenAnim::StartLoop);
}
