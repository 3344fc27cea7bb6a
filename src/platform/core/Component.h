#pragma once
// Base of every behaviour. The engine calls the hooks below in its fixed frame order:
// Awake (created) and OnEnable when the object first becomes active in a loaded scene,
// Start once before the first Update, then every frame FixedUpdate (each 0.02 s physics
// step), Update and LateUpdate; OnDisable when it stops being active, OnDestroy at the end.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/ComponentClass.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace kb {

class Collider;

// Identity of a member function, so a timed call can be cancelled by naming it.
struct MethodKey {
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  bool operator==(const MethodKey&) const = default;
  template <class T>
  static MethodKey Of(void (T::*method)()) {
    MethodKey k;
    static_assert(sizeof(method) <= sizeof(k.bytes));
    std::memcpy(k.bytes.data(), &method, sizeof(method));
    return k;
  }
};

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // This component as a T (its class or a base), or nullptr: dynamic_cast's answer, which
  // an awake component's class keeps after the first time it is asked.
  template <class T>
  T* As() {
    if (!class_) return dynamic_cast<T*>(this);
    if (!class_->Is<T>(this)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(this);
    } else {
      return dynamic_cast<T*>(this);  // an interface beside Component: the cast finds its place
    }
  }
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  // What a scenario check shows for a field that holds this component: the object's name
  // by default; a text label shows its text, an image its fill amount.
  virtual std::string DisplayValue() const;

  // Timed calls of this component's own operations, on scaled time. A zero delay runs
  // right after the current handler returns. They die with the component.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleCall(MethodKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float rate) {
    ScheduleCall(MethodKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, rate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelCalls(MethodKey::Of(method), true);
  }
  void CancelInvoke() { CancelCalls({}, false); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return HasCalls(MethodKey::Of(method), true);
  }
  bool IsInvoking() const { return HasCalls({}, false); }

  // Trigger contacts, called by the physics system for the components of both objects
  // (`other` is the collider of the other object). Stay comes every physics step.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  // A solid contact began between this object's body and another.
  virtual void OnCollisionEnter(Collider* /*other*/) {}

  // The game's window lost or regained the player's focus (another window, minimised, a
  // phone call), reported by the input system to every active component.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // The same moment seen as a pause: true when the focus goes, false when it returns. Only
  // reported while the player's "pause when the game loses focus" setting is on (the
  // default), so a HUD can send it down its Pause button's path.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Delayed routines; stopped when the object becomes inactive or the component dies.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentIndex;
  template <class T>
  friend class Handle;
  void ScheduleCall(MethodKey key, std::function<void()> fn, float delay, float repeat);
  void CancelCalls(MethodKey key, bool matchKey);
  bool HasCalls(MethodKey key, bool matchKey) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  int listIndex_ = -1;  // position in the engine's component list, -1 before Awake
  ComponentClass* class_ = nullptr;  // set at Awake, by the engine's index
  std::uint64_t sequence_ = 0;       // creation (Awake) order, for the index's ordered lists
  HandleAnchor handleAnchor_;  // what handles naming this component resolve through
};

}  // namespace kb
