#pragma once
// Turns the set of trigger overlaps seen at each step into Enter/Stay/Leave events.
// Kept apart from Bullet: it only compares this step's pairs with the last step's.

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace kb {

struct TriggerOverlap {
  BodyId trigger;
  BodyId other;
  void* triggerUser = nullptr;
  void* otherUser = nullptr;
  // When the two bodies were made, in the world's count: the order events come out in.
  std::uint64_t triggerOrder = 0;
  std::uint64_t otherOrder = 0;
};

class TriggerTracker {
 public:
  // `current` may hold a pair several times (one per touching sub-shape) and in any order.
  // Events come out sorted by when the trigger and then the other body were made, so a run
  // repeats exactly. `current` comes back holding the last step's pairs, for its room.
  void Update(std::vector<TriggerOverlap>& current, std::vector<TriggerEvent>& events);
  void Clear() { previous_.clear(); }
  void Reserve(std::size_t pairs) { previous_.reserve(pairs); }
  const std::vector<TriggerOverlap>& Overlaps() const { return previous_; }

 private:
  std::vector<TriggerOverlap> previous_;
};

}  // namespace kb
