#include "platform/core/HandleTable.h"

#include <vector>

namespace kb {

namespace {

struct Slot {
  void* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

struct Table {
  Table() {
    // Room for more objects than a level names at once, so naming one mid-play (a volume the
    // car drives into) does not allocate.
    slots.reserve(1024);
    slots.emplace_back();  // slot 0 is never handed out
  }
  std::vector<Slot> slots;
  std::uint32_t firstFree = 0;
};

// Objects may go during static destruction; the table must outlive all of them.
Table& TheTable() {
  static auto* table = new Table();
  return *table;
}

}  // namespace

HandleId HandleAnchor::IdOf(void* owner) {
  if (slot_ == kRetired) return {};
  Table& t = TheTable();
  if (slot_ == 0) {
    if (t.firstFree != 0) {
      slot_ = t.firstFree;
      t.firstFree = t.slots[slot_].nextFree;
    } else {
      slot_ = static_cast<std::uint32_t>(t.slots.size());
      t.slots.emplace_back();
    }
    t.slots[slot_].object = owner;
  }
  return {slot_, t.slots[slot_].generation};
}

void HandleAnchor::Retire() {
  if (slot_ != 0 && slot_ != kRetired) {
    Table& t = TheTable();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    s.nextFree = t.firstFree;
    t.firstFree = slot_;
  }
  slot_ = kRetired;
}

void* HandleAnchor::Resolve(HandleId id) {
  const Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace kb
