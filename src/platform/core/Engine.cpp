/*
 * Runs the game loop: Step moves the clocks, then takes the components through fixed updates,
 * starts, updates, timed calls, routines and late updates, with the systems' phases in between,
 * and frees what was marked for destruction near the end. Callbacks may create, destroy or stop
 * things while a list is being walked, so entries are marked or nulled first, and the component,
 * call and routine lists shrink only in a separate sweep. Calls and routines carry an owner
 * pointer, through which a component's release cancels them.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace kb {

namespace {
Engine* gCurrent = nullptr;
// Absorbs rounding in summed seconds: a deadline or fixed step missed by less than a microsecond
// counts as reached.
constexpr double kSlack = 1e-6;
constexpr int kMaxZeroDelayRounds = 64;
}  // namespace

struct Engine::TimedCall {
  Component* owner;
  MethodKey key;
  std::function<void()> fn;
  double deadline;
  float repeat;  // < 0: once
  std::uint64_t seq;
  bool cancelled = false;
};

// An entry outlives its coroutine: an empty handle means the body has finished or was stopped.
struct Engine::RoutineEntry {
  std::uint64_t id;
  Component* owner;
  Routine::Handle handle;
  long startedFrame;
  bool running = false;
  bool stopRequested = false;
};

Engine::Engine(EngineOptions options) : options_(options), scenes_(*this) {
  // An engine made while another is current takes its place until destroyed, so nested engines
  // must go in reverse order.
  previous_ = gCurrent;
  gCurrent = this;
  Random::Seed(options_.randomSeed);
}

Engine::~Engine() {
  // Scenes go first, while the routine, call and system lists are still filled, because destroying
  // a component works through all three.
  scenes_.UnloadAll();
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  calls_.clear();
  systems_.clear();
  gCurrent = previous_;
}

Engine& Engine::Get() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

Engine* Engine::Current() { return gCurrent; }

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  // A kept answer may be "none" for the very type just added, so all are looked up again.
  systemByType_.clear();
  return systems_.back().get();
}

// --- the frame --------------------------------------------------------------------------

void Engine::Step(double realDelta) {
  // Any negative value picks the fixed frame time; 0 is taken as a real frame of no length.
  double dt = realDelta >= 0 ? realDelta : options_.fixedFrameTime;
  clock_.realtime += dt;
  if (suspended_) {
    StepSuspended();
    return;
  }
  clock_.unscaledDeltaTime = float(dt);
  clock_.deltaTime = float(dt * clock_.timeScale);
  clock_.unscaledTime += dt;
  clock_.time += dt * clock_.timeScale;

  scenes_.Advance();
  RunPhase(FramePhase::FrameStart);
  RunPhase(FramePhase::Input);
  RunFixedSteps();
  RunStarts();
  RunUpdates();
  RunDueCalls();
  RunRoutines();
  RunPhase(FramePhase::AfterUpdate);
  RunLateUpdates();
  RunPhase(FramePhase::LateFrame);
  RunPhase(FramePhase::Render);
  DestroyPending();
  Compact();
  RunPhase(FramePhase::FrameEnd);
  ++clock_.frameCount;
}

void Engine::StepSuspended() {
  clock_.deltaTime = 0;
  clock_.unscaledDeltaTime = 0;
  RunPhase(FramePhase::FrameStart);
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Render);
  DestroyPending();
  Compact();
  RunPhase(FramePhase::FrameEnd);
  ++clock_.frameCount;
}

void Engine::RunPhase(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += clock_.deltaTime;
  // A long hitch must not snowball into ever more steps.
  fixedAccumulator_ = std::min(fixedAccumulator_, 0.25);
  const float step = clock_.fixedDeltaTime;
  // What is left over carries to the next frame. With a step of 0.02, a full accumulator of 0.25
  // gives 12 steps and leaves 0.01.
  while (fixedAccumulator_ + kSlack >= step) {
    fixedAccumulator_ -= step;
    clock_.inFixedStep = true;
    // Components woken during a step are appended past n and wait for the next one. Slots are
    // nulled but not removed here, so i stays valid.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->isActiveAndEnabled() && !c->destroyed_) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(step);
    clock_.inFixedStep = false;
    clock_.fixedTime += step;
  }
}

void Engine::RunStarts() {
  // Start waits until the component is active and enabled; it may be long after Awake. The
  // ones still waiting go back on the list (both lists keep their room).
  startBatch_.swap(pendingStart_);
  // Components woken by a Start in this loop join pendingStart_, not the batch, so their Start and
  // first Update come next frame at the earliest.
  for (Component* c : startBatch_) {
    if (!c || c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
}

void Engine::RunUpdates() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->Update();
  }
}

void Engine::RunLateUpdates() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

// --- lifecycle --------------------------------------------------------------------------

void Engine::Activate(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->listIndex_ = int(components_.size());
    components_.push_back(c);
    pendingStart_.push_back(c);
    // Comes before Awake so that a lookup by class made inside Awake can already return this
    // component.
    index_.Awoken(*c);
    c->Awake();
    // Awake may have destroyed the component or switched its object off; OnEnable must not follow
    // then.
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
  }
  // If Awake led to a nested Activate, OnEnable has already run, and enabledCalled_ stops a second
  // one.
  if (c->enabled_ && !c->enabledCalled_) CallOnEnable(c);
}

void Engine::Deactivate(Component* c) {
  StopRoutinesOf(c);
  if (c->enabledCalled_) CallOnDisable(c);
}

void Engine::CallOnEnable(Component* c) {
  c->enabledCalled_ = true;
  index_.Enabling(*c);
  c->OnEnable();
}

void Engine::CallOnDisable(Component* c) {
  // Flag and index change before the callback, so a nested Deactivate cannot run OnDisable again.
  c->enabledCalled_ = false;
  index_.Disabling(*c);
  c->OnDisable();
}

void Engine::MarkForDestroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // Only the top object is queued. Its subtree is just flagged, since DestroyNow takes the
  // children along.
  pendingDestroyObjects_.push_back(object);
  // Reads as gone at once; the callbacks run at the end of the frame.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyed_ = true;
    for (auto& ch : g->children_) stack.push_back(ch.get());
  }
}

void Engine::MarkForDestroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  pendingDestroyComponents_.push_back(component);
}

// Runs the last callbacks but frees nothing; dropping the owning pointer is left to the caller.
// OnDestroy is skipped for a component that never had its Awake.
void Engine::DestroyComponentNow(Component* c) {
  StopRoutinesOf(c);
  CancelCalls(c, {}, false);
  if (c->enabledCalled_) CallOnDisable(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  index_.Gone(*c);
  for (auto& s : systems_) s->OnComponentDestroyed(c);
}

void Engine::DestroyNow(GameObject* object) {
  // Depth first: children go before their parent, components newest first.
  object->destroyed_ = true;
  // Copied first, because each DestroyNow below takes its object out of children_.
  std::vector<GameObject*> kids;
  for (auto& ch : object->children_) kids.push_back(ch.get());
  for (GameObject* k : kids) DestroyNow(k);
  for (auto it = object->components_.rbegin(); it != object->components_.rend(); ++it) {
    Component* c = it->get();
    c->destroyed_ = false;  // a component marked on its own still gets its callbacks, once
    DestroyComponentNow(c);
  }
  for (auto& s : systems_) s->OnObjectDestroyed(object);
  object->activeInHierarchy_ = false;
  if (object->parent_ == nullptr) {
    if (Scene* s = object->scene_) {
      auto held = s->DetachRoot(object);
      // Ownership ends here, so object must not be touched after this.
      held.reset();
      return;
    }
  }
  if (GameObject* p = object->parent_) {
    auto held = p->DetachChild(object);
    held.reset();
  }
}

void Engine::DestroyPending() {
  // Destruction callbacks may destroy more; loop until quiet.
  for (int round = 0; round < 8 && (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()); ++round) {
    std::vector<Component*> comps;
    // Swapped out so that marks made by callbacks land in a fresh list for the next round.
    // Whatever is left after eight rounds waits for the next frame.
    comps.swap(pendingDestroyComponents_);
    for (Component* c : comps) {
      GameObject* owner = c->gameObject_;
      if (!owner || owner->destroyed_) continue;  // goes with its object
      c->destroyed_ = false;
      DestroyComponentNow(c);
      auto& list = owner->components_;
      // Searched for only after the callbacks, which may have changed the list.
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<GameObject*> objs;
    objs.swap(pendingDestroyObjects_);
    // An object whose ancestor is also pending goes with the ancestor.
    for (GameObject* g : objs) {
      // Marking B and then its parent A queues both; B is skipped here and destroyed within
      // DestroyNow(A). Marked the other way round, B is already flagged and is not queued.
      bool ancestorPending = false;
      for (GameObject* p = g->parent_; p; p = p->parent_)
        if (std::find(objs.begin(), objs.end(), p) != objs.end()) ancestorPending = true;
      if (!ancestorPending) DestroyNow(g);
    }
  }
}

void Engine::ReleaseComponent(Component* c) {
  // Repeats part of DestroyComponentNow, for components freed without it and for calls or routines
  // that the last callbacks started.
  StopRoutinesOf(c);
  CancelCalls(c, {}, false);
  index_.Gone(*c);
  // listIndex_ finds the slot without a search. The slot is nulled, not erased, because one of the
  // update loops may be walking the list.
  if (c->listIndex_ >= 0 && size_t(c->listIndex_) < components_.size() && components_[size_t(c->listIndex_)] == c) {
    components_[size_t(c->listIndex_)] = nullptr;
    compactNeeded_ = true;
  }
  // Both lists are cleared of c, as this can happen while RunStarts is walking its batch.
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
}

void Engine::Compact() {
  if (!compactNeeded_) return;
  compactNeeded_ = false;
  // Closes the gaps in place and keeps creation order: [a, null, c] becomes [a, c], and c's
  // listIndex_ goes from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    components_[w] = components_[r];
    components_[w]->listIndex_ = int(w);
    ++w;
  }
  components_.resize(w);
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
}

// --- timed calls ------------------------------------------------------------------------

void Engine::ScheduleCall(Component* owner, MethodKey key, std::function<void()> fn, float delay, float repeat) {
  if (owner->destroyed_) return;
  // The deadline is in scaled game time, so calls slow down and stop with timeScale. A negative
  // delay counts as 0.
  calls_.push_back(std::make_unique<TimedCall>(
      TimedCall{owner, key, std::move(fn), clock_.time + std::max(0.f, delay), repeat, nextCallSeq_++}));
}

void Engine::CancelCalls(const Component* owner, MethodKey key, bool matchKey) {
  for (auto& c : calls_)
    if (c->owner == owner && (!matchKey || c->key == key)) c->cancelled = true;
}

bool Engine::HasCalls(const Component* owner, MethodKey key, bool matchKey) const {
  for (auto& c : calls_)
    if (!c->cancelled && c->owner == owner && (!matchKey || c->key == key)) return true;
  return false;
}

void Engine::RunDueCalls() {
  std::vector<TimedCall*>& due = dueCalls_;
  // A call may schedule another with no delay, which the next round picks up in the same frame.
  // The limit keeps calls that reschedule themselves this way from hanging the frame.
  for (int round = 0; round < kMaxZeroDelayRounds; ++round) {
    due.clear();
    for (auto& c : calls_)
      if (!c->cancelled && c->deadline <= clock_.time + kSlack) due.push_back(c.get());
    if (due.empty()) break;
    std::sort(due.begin(), due.end(), [](TimedCall* a, TimedCall* b) {
      return a->deadline != b->deadline ? a->deadline < b->deadline : a->seq < b->seq;
    });
    // The functions may add to calls_ meanwhile; due points at the entries themselves, which do
    // not move when that list grows.
    for (TimedCall* c : due) {
      if (c->cancelled) continue;
      if (c->repeat > 0) {
        // Counts from the last deadline, not from the clock, so lateness does not add up: a 0.5
        // repeat due at 1.0 but run at 1.02 is next due at 1.5. Repeats missed in a long frame are
        // caught up in the following rounds.
        c->deadline += c->repeat;
      } else {
        // Marked before the function runs, so inside it HasCalls no longer counts this call.
        c->cancelled = true;  // once
      }
      // A call that cancels itself only marks itself: the entry, and its function, stay
      // until the sweep below.
      c->fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c->cancelled; }), calls_.end());
  }
}

// --- routines ---------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine::Handle handle) {
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, owner, handle, clock_.frameCount});
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  RoutineHandle result{e->id};
  Resume(*e);  // the body runs at once up to its first wait
  return result;
}

void Engine::StartChildRoutine(Routine::Handle child, Routine::Handle waiting) {
  // The child takes the owner of the routine that starts it, so StopRoutinesOf ends both.
  Component* owner = runningRoutine_ ? runningRoutine_->owner : nullptr;
  RoutineHandle h = StartRoutine(owner, child);
  std::uint64_t id = h.id;
  // Polled by RunRoutines. A child that finished or was stopped reads as not alive, which lets the
  // waiting routine go on.
  waiting.promise().ready = [this, id] { return !RoutineAlive(id); };
}

void Engine::Resume(RoutineEntry& e) {
  // Resumes nest when a body starts another routine, so the outer one is put back afterwards.
  RoutineEntry* outer = runningRoutine_;
  runningRoutine_ = &e;
  e.running = true;
  // Cleared before the body runs, because the body sets the condition of its next wait while
  // running.
  e.handle.promise().ready = nullptr;
  e.handle.resume();
  e.running = false;
  runningRoutine_ = outer;
  if (e.handle.promise().finished || e.stopRequested) {
    e.handle.destroy();
    e.handle = {};
  }
  // Entries without a handle are swept by RunRoutines.
}

Engine::RoutineEntry* Engine::FindRoutine(std::uint64_t id) const {
  // Entries join in id order and leave without reordering, so the list stays sorted.
  auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                             [](const std::unique_ptr<RoutineEntry>& r, std::uint64_t v) { return r->id < v; });
  return it != routines_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool Engine::RoutineAlive(std::uint64_t id) const {
  const RoutineEntry* r = FindRoutine(id);
  // An id whose entry has been swept is not found and also counts as not alive.
  return r && r->handle && !r->stopRequested;
}

void Engine::StopRoutine(RoutineHandle handle) {
  RoutineEntry* r = FindRoutine(handle.id);
  if (!r || !r->handle) return;
  if (r->running) {
    // A coroutine may be destroyed only while suspended, and this one is on the call stack; Resume
    // does it once control returns.
    r->stopRequested = true;  // destroyed when it next suspends
  } else {
    r->handle.destroy();
    r->handle = {};
  }
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner && r->handle) StopRoutine({r->id});
}

void Engine::RunRoutines() {
  // Routines started during the pass ran up to their first wait already: they wait for the
  // next pass. Nothing leaves the list before the sweep at the end.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (!e.handle || e.running || e.stopRequested) continue;
    // With no condition set, the routine simply goes on at this pass.
    auto& ready = e.handle.promise().ready;
    if (ready && !ready()) continue;
    Resume(e);
  }
  // Also drops entries emptied outside this pass, by StopRoutine or by a body that finished inside
  // StartRoutine.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->handle && !r->running; }),
                  routines_.end());
}

}  // namespace kb
