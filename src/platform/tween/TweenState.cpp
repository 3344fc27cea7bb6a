/*
 * Works out one tween's value for the current clocks, applies it to the object and tells the
 * callbacks. Advance waits out the delay, calls Begin once to fix the start, the span and any time
 * derived from a speed, then either shows a point within the current leg or finishes. Both paths
 * call Write before Report, so callbacks see the object already changed. Progress comes from the
 * total elapsed time, not from frame steps, so rounding does not build up.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace kb {

namespace {
// Same slack as the engine's timed calls, so a tween and a timed call of equal length
// end in the same frame.
constexpr double kSlack = 1e-6;

float& Coordinate(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

TweenState::TweenState(std::uint64_t id, TweenKind kind, GameObject* target, double createdScaled,
                       double createdUnscaled)
    : id_(id), kind_(kind), target_(target), createdScaled_(createdScaled), createdUnscaled_(createdUnscaled) {}

void TweenState::Advance(double scaledNow, double unscaledNow) {
  if (dead_) return;
  if (target_ && target_->destroyed()) return;  // freed at the end of this frame; we hear of it then
  // Each clock has its own creation time, so switching realTime midway measures the whole tween
  // again on the other clock.
  const double elapsed = realTime ? unscaledNow - createdUnscaled_ : scaledNow - createdScaled_;
  if (!begun_) {
    if (elapsed + kSlack < delay) return;
    Begin();
  }
  // The slack can begin a tween just before its delay is up, which would make the run time
  // slightly negative.
  const double run = std::max(0.0, elapsed - delay);
  const int legs = Legs();
  // Avoids dividing by zero below. An endless loop without duration is ended after one leg.
  if (time <= 0) {
    Finish(legs < 0 ? 1 : legs);
    return;
  }
  if (legs >= 0 && run + kSlack >= double(time) * legs) {
    Finish(legs);
    return;
  }
  // With time 2 and run 5, two legs are done and the third is at 0.5. A ping-pong plays
  // even-numbered legs, counted from 0, forward and odd ones back.
  const double legsDone = std::floor(run / time);
  const bool forward = loop != LoopKind::PingPong || std::fmod(legsDone, 2.0) == 0;
  ShowLeg(run / time - legsDone, forward);
}

void TweenState::Begin() {
  begun_ = true;
  if (kind_ == TweenKind::RotateAround) {
    turnBase_ = target_->transform().localRotation();
  } else if (!endsKnownAtCall) {
    // Read dereferences target_, which a value tween may lack; those have endsKnownAtCall set and
    // never get here.
    from = Read();
  }
  span_ = to - from;
  // Going from 350 to 10 degrees gives a span of 20, not -340.
  if (kind_ == TweenKind::Rotate)
    span_ = {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
  // Needs the finished span: 6 units at speed 3 take 2 seconds. No distance gives time 0, and
  // Advance then finishes at once.
  if (speed > 0) time = Distance() / speed;
}

float TweenState::Distance() const {
  switch (kind_) {
    case TweenKind::Move:
    case TweenKind::Scale:
      return span_.Magnitude();
    case TweenKind::Rotate:
      // The axes turn together, so the one with the most to turn sets the duration.
      return std::max({std::fabs(span_.x), std::fabs(span_.y), std::fabs(span_.z)});
    case TweenKind::MoveAxis:
    case TweenKind::RotateAround:
    case TweenKind::Value:
      return std::fabs(span_.x);
  }
  return 0;
}

int TweenState::Legs() const {
  if (loop == LoopKind::None || loopCount == 0) return 1;
  return loopCount < 0 ? -1 : loopCount;
}

// Progress is reversed before easing, so the way back retraces the same curve: with InQuad, a
// quarter of the way back gives p = 0.75 and eased 0.5625.
void TweenState::ShowLeg(double legProgress, bool forward) {
  const float p = float(forward ? legProgress : 1.0 - legProgress);
  const float eased = Evaluate(ease, p);
  const Vector3 value = from + span_ * eased;
  Write(value);
  Report(value, eased);
}

void TweenState::Finish(int legs) {
  // A ping-pong with an even number of legs comes home.
  const bool atEnd = loop != LoopKind::PingPong || legs % 2 == 1;
  const Vector3 end = atEnd ? to : from;
  // Writes the stored end itself, so no rounding from the span remains.
  Write(end);
  Report(end, atEnd ? 1.f : 0.f);
  // A callback run by Report may have cancelled the tween, and then onComplete must stay silent.
  if (dead_) return;
  // Set before the callback runs, so its own ref already reads as not running there.
  dead_ = true;
  auto done = std::move(onComplete);
  if (done) done();
}

Vector3 TweenState::Read() const {
  const Transform& t = target_->transform();
  switch (kind_) {
    case TweenKind::Move:
      return space == Space::World ? t.position() : t.localPosition();
    case TweenKind::MoveAxis: {
      Vector3 p = space == Space::World ? t.position() : t.localPosition();
      return {Coordinate(p, axis), 0, 0};
    }
    case TweenKind::Scale:
      return t.localScale();
    case TweenKind::Rotate:
      return t.localEulerAngles();
    case TweenKind::RotateAround:
    case TweenKind::Value:
      return from;
  }
  return from;
}

void TweenState::Write(Vector3 value) {
  if (kind_ == TweenKind::Value || !target_) return;
  Transform& t = target_->transform();
  switch (kind_) {
    case TweenKind::Move:
      space == Space::World ? t.SetPosition(value) : t.SetLocalPosition(value);
      break;
    case TweenKind::MoveAxis: {
      // Read afresh each frame, so other code or a second axis tween can move the other
      // coordinates meanwhile.
      Vector3 p = space == Space::World ? t.position() : t.localPosition();
      Coordinate(p, axis) = value.x;
      space == Space::World ? t.SetPosition(p) : t.SetLocalPosition(p);
      break;
    }
    case TweenKind::Scale:
      t.SetLocalScale(value);
      break;
    case TweenKind::Rotate:
      t.SetLocalEulerAngles(value);
      break;
    case TweenKind::RotateAround:
      // Applies the whole angle so far to the fixed base rather than adding a step to the current
      // rotation.
      t.SetLocalRotation(turnBase_ * Quaternion::AngleAxis(value.x, turnAxis));
      break;
    case TweenKind::Value:
      break;
  }
}

void TweenState::Report(Vector3 value, float easedProgress) {
  // Copies: a callback may replace its own slot through its TweenRef while it runs.
  if (kind_ == TweenKind::Value && valueUpdate) {
    auto update = valueUpdate;
    update(value.x);
    // If the value callback cancelled the tween, onUpdate must not follow.
    if (dead_) return;
  }
  if (onUpdate) {
    auto update = onUpdate;
    update(kind_ == TweenKind::Value ? value.x : easedProgress);
  }
}

}  // namespace kb
