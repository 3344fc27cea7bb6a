/*
 * Turns calls from game code into entries in the running system's tween list and edits them
 * afterwards by id. A starter finds the current system, adds a state for the object, fills in its
 * ends and time, and returns a ref that holds just the id. Each setter looks that id up again, so
 * on an empty ref or an ended tween it changes nothing. Setters are meant to be chained straight
 * after the starter, before the system next advances the list.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenSystemImpl.h"

namespace kb {

namespace {

// Id 0 is the empty ref and is never handed out, so it skips the lookup. The pointer lasts only
// until a sweep frees the tween; look it up again rather than keep it.
TweenState* Live(std::uint64_t id) {
  TweenSystem* system = id ? TweenSystem::Current() : nullptr;
  return system ? system->impl().Find(id) : nullptr;
}

// The system to start a tween on, or nullptr after logging why it cannot start.
TweenSystem* SystemFor(const char* what, const GameObject* g, bool needsObject) {
  // Value tweens pass needsObject as false, since they may run without an owner.
  if (needsObject && !g) {
    Log::Error("tween ", what, " not started: no object given");
    return nullptr;
  }
  TweenSystem* system = TweenSystem::Current();
  if (!system)
    Log::Error("tween ", what, " of \"", g ? g->name() : std::string("(no object)"),
               "\" not started: no tween system is running");
  return system;
}

Vector3 PositionIn(const GameObject* g, Space space) {
  return space == Space::World ? g->transform().position() : g->transform().localPosition();
}

void PlaceIn(GameObject* g, Space space, Vector3 p) {
  space == Space::World ? g->transform().SetPosition(p) : g->transform().SetLocalPosition(p);
}

bool ValidAxis(int axis) {
  if (axis >= 0 && axis <= 2) return true;
  Log::Error("tween of one coordinate not started: axis ", axis, " is not 0, 1 or 2");
  return false;
}

// Any axis other than 0 and 1 reads z, so the axis starters check with ValidAxis first.
float Coordinate(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// --- configuring a started tween ------------------------------------------------------

TweenRef& TweenRef::SetDelay(float seconds) {
  // The delay counts from the tween's creation, not from this call. Changing it after the start
  // shifts the progress, because the run time is elapsed time minus delay.
  if (TweenState* t = Live(id_)) t->delay = std::max(0.f, seconds);
  return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
  if (TweenState* t = Live(id_)) t->ease = ease;
  return *this;
}

// A count of 0 plays one leg, and so does LoopKind::None whatever the count. A ping-pong with
// count 2 goes out and back, ending on its start value.
TweenRef& TweenRef::SetLoop(LoopKind kind, int count) {
  if (TweenState* t = Live(id_)) {
    t->loop = kind;
    t->loopCount = count;
  }
  return *this;
}

TweenRef& TweenRef::SetIgnoreTimeScale(bool realTime) {
  if (TweenState* t = Live(id_)) t->realTime = realTime;
  return *this;
}

// The speed becomes a time when the tween begins, replacing the time given to the starter; set
// after that, it has no effect.
TweenRef& TweenRef::SetSpeed(float unitsPerSecond) {
  if (TweenState* t = Live(id_)) {
    if (unitsPerSecond > 0)
      t->speed = unitsPerSecond;
    else
      Log::Error("tween speed ", unitsPerSecond, " ignored: a speed must be above zero");
  }
  return *this;
}

TweenRef& TweenRef::SetOnComplete(std::function<void()> done) {
  if (TweenState* t = Live(id_)) t->onComplete = std::move(done);
  return *this;
}

TweenRef& TweenRef::SetOnUpdate(std::function<void(float value)> update) {
  if (TweenState* t = Live(id_)) t->onUpdate = std::move(update);
  return *this;
}

// Also true while the delay is still running.
bool TweenRef::running() const { return Live(id_) != nullptr; }

void TweenRef::Cancel() {
  // A live tween implies a running system, so Current() is not null here. Kill may free the tween
  // at once, so t must not be used after it.
  if (TweenState* t = Live(id_)) TweenSystem::Current()->impl().Kill(*t);
}

// --- starting tweens ------------------------------------------------------------------

TweenRef Tween::Move(GameObject* g, Vector3 to, float time, Space space) {
  TweenSystem* system = SystemFor("move", g, true);
  if (!system) return {};
  // The start value is left open here; Begin reads it from the object once the delay has passed.
  TweenState& t = system->impl().Add(TweenKind::Move, g);
  t.space = space;
  t.to = to;
  t.time = time;
  return TweenRef(t.id());
}

TweenRef Tween::MoveFrom(GameObject* g, Vector3 from, float time, Space space) {
  TweenSystem* system = SystemFor("move-from", g, true);
  if (!system) return {};
  TweenState& t = system->impl().Add(TweenKind::Move, g);
  t.space = space;
  t.from = from;
  // The end must be read before PlaceIn overwrites it. An object at x = 5 with from.x = 0 jumps to
  // 0 now and tweens back to 5.
  t.to = PositionIn(g, space);
  t.endsKnownAtCall = true;
  t.time = time;
  PlaceIn(g, space, from);
  return TweenRef(t.id());
}

TweenRef Tween::MoveAxis(GameObject* g, int axis, float to, float time, Space space) {
  TweenSystem* system = SystemFor("move", g, true);
  if (!system || !ValidAxis(axis)) return {};
  TweenState& t = system->impl().Add(TweenKind::MoveAxis, g);
  t.space = space;
  t.axis = axis;
  // A single coordinate travels in x whatever the axis; Write puts it back on the right one.
  t.to = {to, 0, 0};
  t.time = time;
  return TweenRef(t.id());
}

TweenRef Tween::MoveAxisFrom(GameObject* g, int axis, float from, float time, Space space) {
  TweenSystem* system = SystemFor("move-from", g, true);
  if (!system || !ValidAxis(axis)) return {};
  TweenState& t = system->impl().Add(TweenKind::MoveAxis, g);
  // The whole position is needed to put the other two coordinates back unchanged. At (1, 2, 3)
  // with axis 1 and from 10, the end becomes 2 and the object is placed at (1, 10, 3).
  Vector3 p = PositionIn(g, space);
  t.space = space;
  t.axis = axis;
  t.from = {from, 0, 0};
  t.to = {Coordinate(p, axis), 0, 0};
  t.endsKnownAtCall = true;
  t.time = time;
  (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = from;
  PlaceIn(g, space, p);
  return TweenRef(t.id());
}

TweenRef Tween::Scale(GameObject* g, Vector3 to, float time) {
  TweenSystem* system = SystemFor("scale", g, true);
  if (!system) return {};
  TweenState& t = system->impl().Add(TweenKind::Scale, g);
  t.to = to;
  t.time = time;
  return TweenRef(t.id());
}

TweenRef Tween::ScaleFrom(GameObject* g, Vector3 from, float time) {
  TweenSystem* system = SystemFor("scale-from", g, true);
  if (!system) return {};
  TweenState& t = system->impl().Add(TweenKind::Scale, g);
  t.from = from;
  // Taken before the scale is replaced below. If another scale tween is running, this is its scale
  // of the moment, so cancel that one first to return to the resting scale.
  t.to = g->transform().localScale();
  t.endsKnownAtCall = true;
  t.time = time;
  g->transform().SetLocalScale(from);
  return TweenRef(t.id());
}

TweenRef Tween::Rotate(GameObject* g, Vector3 eulerTo, float time) {
  TweenSystem* system = SystemFor("rotate", g, true);
  if (!system) return {};
  TweenState& t = system->impl().Add(TweenKind::Rotate, g);
  t.to = eulerTo;
  t.time = time;
  return TweenRef(t.id());
}

TweenRef Tween::RotateAround(GameObject* g, Vector3 axis, float degrees, float time) {
  TweenSystem* system = SystemFor("rotate", g, true);
  if (!system) return {};
  // The squared length is compared, so an axis shorter than 0.000001 is refused. Checking before
  // Add keeps a refused call from leaving a tween in the list.
  if (axis.SqrMagnitude() < 1e-12f) {
    Log::Error("tween rotate of \"", g->name(), "\" not started: the axis has no direction");
    return {};
  }
  TweenState& t = system->impl().Add(TweenKind::RotateAround, g);
  t.turnAxis = axis;
  // The angle travels in x and is not reduced to a shortest way, so 720 makes two full turns.
  t.to = {degrees, 0, 0};
  t.time = time;
  return TweenRef(t.id());
}

// With an owner, the tween ends with that object or through Cancel(owner). Without one, it runs
// until it finishes or is cancelled through its ref.
TweenRef Tween::Value(GameObject* owner, float from, float to, float time, std::function<void(float)> update) {
  TweenSystem* system = SystemFor("value", owner, false);
  if (!system) return {};
  TweenState& t = system->impl().Add(TweenKind::Value, owner);
  t.from = {from, 0, 0};
  t.to = {to, 0, 0};
  t.endsKnownAtCall = true;
  t.time = time;
  // Kept apart from onUpdate, so SetOnUpdate adds a second callback instead of replacing this one.
  t.valueUpdate = std::move(update);
  return TweenRef(t.id());
}

// --- the tweens of an object ------------------------------------------------------------

void Tween::Cancel(GameObject* g) {
  // A null object stops nothing, so value tweens without an owner are not caught by it.
  if (TweenSystem* system = TweenSystem::Current()) system->impl().KillAllOf(g);
}

bool Tween::IsTweening(GameObject* g) {
  TweenSystem* system = TweenSystem::Current();
  return system && system->impl().IsTweening(g);
}

int Tween::RunningCount() {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->impl().LiveCount() : 0;
}

}  // namespace kb
