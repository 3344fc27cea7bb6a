/*
 * Connects a component to the current Engine, which runs its hooks, timed calls and routines. Each
 * use looks the engine up again and copes with there being none: requests are dropped and queries
 * answer false.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"

namespace kb {

Component::~Component() {
  handleAnchor_.Retire();
  SlotBase::ClearAllNaming(this);
  if (Engine* e = Engine::Current()) e->ReleaseComponent(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The flag changes even on an inactive object; hooks are considered only when the object is active
// and the component not destroyed.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine* e = Engine::Current();
  if (!e || !gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (enabled) {
    e->Activate(this);
  } else if (enabledCalled_) {
    e->CallOnDisable(this);
  }
}

std::string Component::DisplayValue() const { return gameObject_ ? gameObject_->name() : ""; }

void Component::ScheduleCall(MethodKey key, std::function<void()> fn, float delay, float repeat) {
  if (Engine* e = Engine::Current()) e->ScheduleCall(this, key, std::move(fn), delay, repeat);
}

void Component::CancelCalls(MethodKey key, bool matchKey) {
  if (Engine* e = Engine::Current()) e->CancelCalls(this, key, matchKey);
}

bool Component::HasCalls(MethodKey key, bool matchKey) const {
  Engine* e = Engine::Current();
  return e && e->HasCalls(this, key, matchKey);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Release hands over the coroutine frame, so each path below must destroy it or give it to the
  // engine.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Engine* e = Engine::Current();
  if (!e || destroyed_ || !isActiveAndEnabled()) {
    // Like a player would expect of a hidden page: nothing runs.
    h.destroy();
    return {};
  }
  return e->StartRoutine(this, h);
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (Engine* e = Engine::Current()) e->StopRoutine(handle);
}

void Component::StopAllCoroutines() {
  if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

}  // namespace kb
