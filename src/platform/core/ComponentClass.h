#pragma once
// What the engine knows of one component class (the exact class of a live component): its
// awake instances in creation order, and which kinds it is. A kind is a class that code asks
// about (`GetComponent<Graphic>`, the render system's cameras); the answer depends on the
// class alone, so it is worked out with one dynamic_cast per class and kind and then kept.

#include <cstdint>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"

namespace kb {

namespace detail {
std::size_t NewKindSlot();
// A small number per kind asked about, the same for the whole process.
template <class T>
std::size_t KindSlot() {
  static const std::size_t slot = NewKindSlot();
  return slot;
}
}  // namespace detail

class ComponentClass {
 public:
  // Room for the answers of every kind a game asks about, so the first question of a kind in
  // the middle of play (the car reaching its first traffic light) allocates nothing.
  explicit ComponentClass(std::type_index type) : type_(type) { kinds_.reserve(kKindsReserved); }

  std::type_index type() const { return type_; }
  // Awake instances that are not yet gone, in creation order (ones marked for destruction
  // stay until the end of the frame).
  const std::vector<Component*>& live() const { return live_; }

  // Whether the class is (or derives from) T; `sample` is one of its instances.
  template <class T>
  bool Is(Component* sample) {
    const std::size_t slot = detail::KindSlot<T>();
    if (slot < kinds_.size() && kinds_[slot] != kUnknown) return kinds_[slot] == kYes;
    return Learn(slot, dynamic_cast<T*>(sample) != nullptr);
  }

 private:
  friend class ComponentIndex;
  static constexpr std::int8_t kUnknown = 0, kYes = 1, kNo = -1;
  static constexpr std::size_t kKindsReserved = 256;
  bool Learn(std::size_t slot, bool is);

  std::type_index type_;
  std::vector<Component*> live_;
  std::vector<std::int8_t> kinds_;  // by kind slot
};

}  // namespace kb
