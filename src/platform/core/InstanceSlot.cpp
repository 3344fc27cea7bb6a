#include "platform/core/InstanceSlot.h"

#include <algorithm>
#include <vector>

namespace kb {

namespace {
// Slots are static members of many classes; the list must outlive all of them.
std::vector<SlotBase*>& AllSlots() {
  static auto* slots = new std::vector<SlotBase*>();
  return *slots;
}
}  // namespace

SlotBase::SlotBase() { AllSlots().push_back(this); }

SlotBase::~SlotBase() {
  auto& all = AllSlots();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SlotBase::ClearAllNaming(const Component* dying) {
  for (SlotBase* s : AllSlots())
    if (s->Held() == dying) s->Clear();
}

}  // namespace kb
