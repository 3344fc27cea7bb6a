/*
 * Keeps the lists of components per class and per kind in step with the lifecycle. Awoken numbers
 * a component and files it under its exact class, Enabling and Disabling move it in and out of the
 * tracked kinds, and Gone takes it out of both. The kind lists are sorted by that number, so it
 * must be set before Enabling and cleared last.
 */
#include "platform/core/ComponentIndex.h"

#include <algorithm>
#include <atomic>

namespace kb {

namespace detail {
std::size_t NewKindSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
}  // namespace detail

bool ComponentClass::Learn(std::size_t slot, bool is) {
  // Slots are shared by the whole process, so a class can be asked about slot 5 while it holds
  // only 0 to 2; the gap stays kUnknown until asked.
  if (slot >= kinds_.size()) kinds_.resize(slot + 1, kUnknown);
  kinds_[slot] = is ? kYes : kNo;
  return is;
}

ComponentIndex::ComponentIndex() = default;

ComponentIndex::~ComponentIndex() {
  // Components that outlive the engine (an object kept outside any scene) fall back to plain casts.
  for (auto& [type, entry] : classes_)
    for (Component* c : entry->live_) c->class_ = nullptr;
}

void ComponentIndex::Awoken(Component& c) {
  // Numbering starts at 1, which leaves 0 to mean "not awake" in Gone.
  c.sequence_ = nextSequence_++;
  auto& entry = classes_[std::type_index(typeid(c))];
  if (!entry) entry = std::make_unique<ComponentClass>(std::type_index(typeid(c)));
  c.class_ = entry.get();
  entry->live_.push_back(&c);
}

void ComponentIndex::Enabling(Component& c) {
  for (Kind* kind : tracked_)
    if (kind->is(c)) Insert(kind->items, c);
}

void ComponentIndex::Disabling(Component& c) {
  for (Kind* kind : tracked_) Erase(kind->items, c);
}

void ComponentIndex::Gone(Component& c) {
  if (c.sequence_ == 0) return;  // never awake, or already gone
  if (c.enabledCalled_) Disabling(c);
  if (c.class_) {
    // Objects go children first and newest component first, so the search starts at the end.
    auto& live = c.class_->live_;
    auto it = std::find(live.rbegin(), live.rend(), &c);
    // The base of a reverse iterator points one past its element, hence the std::next.
    if (it != live.rend()) live.erase(std::next(it).base());
  }
  c.sequence_ = 0;
}

Component* ComponentIndex::FindInstance(std::type_index type, bool activeOnly) const {
  auto it = classes_.find(type);
  if (it == classes_.end()) return nullptr;
  Component* fallback = nullptr;
  for (Component* c : it->second->live_) {
    if (c->destroyed()) continue;
    if (c->isActiveAndEnabled()) return c;
    if (!fallback) fallback = c;
  }
  return activeOnly ? nullptr : fallback;
}

const std::vector<Component*>& ComponentIndex::Track(std::size_t slot, bool (*is)(Component&),
                                                     const std::vector<Component*>& awake) {
  if (slot >= kinds_.size()) kinds_.resize(slot + 1);
  // Held by pointer, so the list handed out stays put when kinds_ grows.
  kinds_[slot] = std::make_unique<Kind>();
  Kind& kind = *kinds_[slot];
  kind.is = is;
  for (Component* c : awake)
    if (c && c->enabledCalled_ && is(*c)) kind.items.push_back(c);
  tracked_.push_back(&kind);
  return kind.items;
}

bool ComponentIndex::Before(const Component* c, std::uint64_t sequence) { return c->sequence_ < sequence; }

void ComponentIndex::Insert(std::vector<Component*>& list, Component& c) {
  // Usually the newest, so at the end.
  if (list.empty() || list.back()->sequence_ < c.sequence_) {
    list.push_back(&c);
    return;
  }
  auto at = std::lower_bound(list.begin(), list.end(), c.sequence_, Before);
  // A late enable: with 3 and 7 in the list, number 5 goes in before 7. A component already listed
  // is not added twice.
  if (at == list.end() || *at != &c) list.insert(at, &c);
}

void ComponentIndex::Erase(std::vector<Component*>& list, const Component& c) {
  auto at = std::lower_bound(list.begin(), list.end(), c.sequence_, Before);
  if (at != list.end() && *at == &c) list.erase(at);
}

}  // namespace kb
