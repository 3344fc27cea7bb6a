#pragma once
// A reference to a scene object, its transform or a component that reads as empty once the
// object is destroyed (when the engine frees it at the end of the frame that destroyed it).
// For references that can outlive what they name: a camera's target, the HUD's car, the
// volumes a car drove through, blips on a map. It reads like a pointer; taking, copying and
// reading one allocate nothing once the object has been named by a handle.

#include <cstddef>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/HandleTable.h"

namespace kb {

// T may be incomplete where a handle is declared (a header's member), complete where it is used.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) { Set(object); }
  Handle& operator=(T* object) {
    Set(object);
    return *this;
  }

  // The object, or nullptr once it has gone.
  T* get() const {
    void* p = HandleAnchor::Resolve(id_);
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return static_cast<GameObject*>(p);
    else if constexpr (std::is_same_v<T, Transform>)
      return &static_cast<GameObject*>(p)->transform();
    else
      return static_cast<T*>(static_cast<Component*>(p));
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

 private:
  void Set(T* object) {
    static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>,
                  "a handle names a GameObject, a Transform or a Component");
    if (!object) {
      id_ = {};
    } else if constexpr (std::is_same_v<T, GameObject>) {
      id_ = object->handleAnchor_.IdOf(object);
    } else if constexpr (std::is_same_v<T, Transform>) {
      // A transform lives and dies with its object.
      GameObject* owner = object->gameObject();
      id_ = owner->handleAnchor_.IdOf(owner);
    } else {
      Component* c = object;
      id_ = c->handleAnchor_.IdOf(c);
    }
  }

  HandleId id_;
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

}  // namespace kb
