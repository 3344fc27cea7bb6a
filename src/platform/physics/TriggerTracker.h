#pragma once
// Turns the set of trigger overlaps seen at each step into Enter/Stay/Leave events.
// Kept apart from Bullet: it only compares this step's pairs with the last step's.

#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace kb {

struct TriggerOverlap {
  BodyId trigger;
  BodyId other;
  void* triggerUser = nullptr;
  void* otherUser = nullptr;
};

class TriggerTracker {
 public:
  // `current` may hold a pair several times (one per touching sub-shape) and in any order.
  // Events come out sorted by (trigger, other), which is creation order of the bodies,
  // so a run repeats exactly.
  void Update(std::vector<TriggerOverlap> current, std::vector<TriggerEvent>& events);
  void Clear() { previous_.clear(); }
  const std::vector<TriggerOverlap>& Overlaps() const { return previous_; }

 private:
  std::vector<TriggerOverlap> previous_;
};

}  // namespace kb
