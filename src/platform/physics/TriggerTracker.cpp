/*
 * Compares two sorted lists of overlapping pairs, the last step's and this step's, in one pass and
 * appends an event for each distinct pair. The current list then becomes the previous one.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <tuple>

namespace kb {
namespace {

bool SamePair(const TriggerOverlap& a, const TriggerOverlap& b) {
  return a.triggerOrder == b.triggerOrder && a.otherOrder == b.otherOrder;
}

bool PairLess(const TriggerOverlap& a, const TriggerOverlap& b) {
  return std::tie(a.triggerOrder, a.otherOrder) < std::tie(b.triggerOrder, b.otherOrder);
}

TriggerEvent MakeEvent(TriggerPhase phase, const TriggerOverlap& o) {
  return {phase, o.trigger, o.other, o.triggerUser, o.otherUser};
}

}  // namespace

void TriggerTracker::Update(std::vector<TriggerOverlap>& current, std::vector<TriggerEvent>& events) {
  // Sorting comes first: unique drops only neighbouring duplicates, and the merge needs both lists
  // in the same order.
  std::sort(current.begin(), current.end(), PairLess);
  current.erase(std::unique(current.begin(), current.end(), SamePair), current.end());

  // A merge of two sorted lists: pairs only in the old one left, only in the new one entered.
  auto old = previous_.begin();
  auto now = current.begin();
  while (old != previous_.end() || now != current.end()) {
    // With old pairs 1, 2 and new pairs 2, 3 this gives Leave 1, Stay 2, Enter 3.
    if (now == current.end() || (old != previous_.end() && PairLess(*old, *now))) {
      events.push_back(MakeEvent(TriggerPhase::Leave, *old++));
    } else if (old == previous_.end() || PairLess(*now, *old)) {
      events.push_back(MakeEvent(TriggerPhase::Enter, *now++));
    } else {
      events.push_back(MakeEvent(TriggerPhase::Stay, *now++));
      ++old;
    }
  }
  previous_.swap(current);
}

}  // namespace kb
