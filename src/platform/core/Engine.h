#pragma once
// The engine context: clocks, scenes, the component lists, timed calls, routines and the
// systems plugged into the frame loop. One engine runs at a time (Engine::Get()).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace kb {

struct EngineOptions {
  // Real seconds per frame in headless runs; 0 = measure the wall clock (windowed play).
  double fixedFrameTime = 1.0 / 60.0;
  std::uint64_t randomSeed = 1;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current();

  const EngineOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  SceneSystem& scenes() { return scenes_; }

  // One whole frame. `realDelta` overrides the frame's real duration (windowed play
  // passes the measured time; headless runs use the fixed frame time).
  void Step(double realDelta = -1);

  // The game in the background, as a phone's app is while another app's screen covers it (a
  // full-screen ad): frames go on for input, systems and rendering, real time runs on, but the
  // game's clock, physics, updates, timed calls, routines and tweens stand still.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }

  EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    KnownSystem& known = KnownSystemOf(detail::KindSlot<T>());
    if (!known.looked)
      for (auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) {
          known.system = t;
          break;
        }
    known.looked = true;
    return static_cast<T*>(known.system);
  }

  // Every live component in creation order (nullptr entries are dead ones awaiting compaction).
  const std::vector<Component*>& components() const { return components_; }

  // The live instance of a component class (exactly that class): the first active and
  // enabled one in creation order; unless `activeOnly`, else the first awake one (a popup
  // that hid itself). nullptr when there is none.
  Component* FindInstance(std::type_index type, bool activeOnly = false) const {
    return index_.FindInstance(type, activeOnly);
  }
  template <class T>
  T* FindInstance(bool activeOnly = false) const {
    return static_cast<T*>(FindInstance(typeid(T), activeOnly));
  }
  // Every enabled component that is a T, in creation order, kept up to date as components
  // are enabled, disabled and destroyed; the first call for a T fills it from the running
  // scenes. Components marked for destruction stay in it until the end of the frame.
  template <class T>
  ComponentList<T> Enabled() {
    return ComponentList<T>(index_.EnabledOf<T>(components_));
  }
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && !c->destroyed() && c->isActiveAndEnabled())
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroyed() && c->isActiveAndEnabled())
        if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
  }

  // --- used by the object model -------------------------------------------------------
  void Activate(Component* c);    // Awake on first activation, then OnEnable
  void Deactivate(Component* c);  // OnDisable, routines stopped
  void CallOnEnable(Component* c);   // the index learns of it, then OnEnable
  void CallOnDisable(Component* c);  // the index forgets it, then OnDisable
  void MarkForDestroy(GameObject* object);
  void MarkForDestroy(Component* component);
  void DestroyNow(GameObject* object);  // runs the callbacks and frees it
  void ReleaseComponent(Component* c);  // a component's destructor: timers, routines, lists

  // Timed calls.
  void ScheduleCall(Component* owner, MethodKey key, std::function<void()> fn, float delay, float repeat);
  void CancelCalls(const Component* owner, MethodKey key, bool matchKey);
  bool HasCalls(const Component* owner, MethodKey key, bool matchKey) const;
  void RunDueCalls();

  // Routines.
  RoutineHandle StartRoutine(Component* owner, Routine::Handle handle);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  bool RoutineAlive(std::uint64_t id) const;
  void StartChildRoutine(Routine::Handle child, Routine::Handle waiting);

 private:
  // Systems are found by type many times a frame (every ray cast asks for the physics) and
  // only added at start: each answer is kept, under the kind's number.
  struct KnownSystem {
    bool looked = false;
    void* system = nullptr;  // a T*
  };
  KnownSystem& KnownSystemOf(std::size_t slot) const {
    if (slot >= systemByType_.size()) systemByType_.resize(slot + 1);
    return systemByType_[slot];
  }

  struct TimedCall;
  struct RoutineEntry;
  void StepSuspended();
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunRoutines();
  void RunPhase(FramePhase phase);
  void DestroyPending();
  void Compact();
  void Resume(RoutineEntry& entry);
  RoutineEntry* FindRoutine(std::uint64_t id) const;
  void DestroyComponentNow(Component* c);

  EngineOptions options_;
  ComponentIndex index_;
  Clock clock_;
  double fixedAccumulator_ = 0;
  SceneSystem scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  mutable std::vector<KnownSystem> systemByType_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;  // RunStarts' turn of pendingStart_, room kept
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<std::unique_ptr<TimedCall>> calls_;
  std::vector<TimedCall*> dueCalls_;  // RunDueCalls' round, room kept
  std::uint64_t nextCallSeq_ = 1;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  RoutineEntry* runningRoutine_ = nullptr;
  bool compactNeeded_ = false;
  bool suspended_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace kb
