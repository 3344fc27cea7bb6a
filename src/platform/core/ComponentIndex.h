#pragma once
// The engine's registries of live components, kept up to date as the engine runs the
// lifecycle, so nothing that runs every frame has to scan the scene:
// - per exact class, its awake instances in creation order ("the live instance of X");
// - per tracked kind (a class and its subclasses: every camera, every canvas), the enabled
//   instances in creation order (enabled: OnEnable has run and OnDisable has not).

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace kb {

// The enabled components of one kind, read as T. A view: it follows the registry.
template <class T>
class ComponentList {
 public:
  using Items = std::vector<Component*>;
  class iterator {
   public:
    explicit iterator(Items::const_iterator at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator&) const = default;

   private:
    Items::const_iterator at_;
  };

  explicit ComponentList(const Items& items) : items_(&items) {}
  iterator begin() const { return iterator(items_->begin()); }
  iterator end() const { return iterator(items_->end()); }
  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T* operator[](std::size_t i) const { return static_cast<T*>((*items_)[i]); }

 private:
  const Items* items_;
};

class ComponentIndex {
 public:
  ComponentIndex();
  ~ComponentIndex();
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  // The lifecycle, as the engine runs it.
  void Awoken(Component& c);    // first activation, before Awake
  void Enabling(Component& c);   // before OnEnable
  void Disabling(Component& c);  // before OnDisable
  void Gone(Component& c);      // destroyed, or freed without being destroyed

  // The first active and enabled instance of exactly this class, in creation order; unless
  // `activeOnly`, else the first awake one that is not being destroyed.
  Component* FindInstance(std::type_index type, bool activeOnly) const;

  // The enabled components that are a T (the first call for a T fills the list from
  // `awake`, the engine's components in creation order).
  template <class T>
  const std::vector<Component*>& EnabledOf(const std::vector<Component*>& awake) {
    const std::size_t slot = detail::KindSlot<T>();
    if (slot < kinds_.size() && kinds_[slot]) return kinds_[slot]->items;
    return Track(slot, [](Component& c) { return c.template As<T>() != nullptr; }, awake);
  }

 private:
  struct Kind {
    bool (*is)(Component&);
    std::vector<Component*> items;  // by creation order
  };
  const std::vector<Component*>& Track(std::size_t slot, bool (*is)(Component&), const std::vector<Component*>& awake);
  static bool Before(const Component* c, std::uint64_t sequence);
  static void Insert(std::vector<Component*>& list, Component& c);
  static void Erase(std::vector<Component*>& list, const Component& c);

  std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes_;
  std::vector<std::unique_ptr<Kind>> kinds_;  // by kind slot; null where nobody tracks it
  std::vector<Kind*> tracked_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace kb
