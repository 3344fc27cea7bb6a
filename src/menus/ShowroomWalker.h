#pragma once
// The showroom's walking character: it tells the page which parked car it stands at. Each
// parked car's trigger volume is named "CarCollider" and its car's number (1 to 15: the starter
// car 0 is always on offer at the display); stepping into one shows that car, stepping out takes
// its buttons away.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Collider;
}

class ShowroomWalker : public kb::Component {
 public:
  static inline kb::Slot<ShowroomWalker> Instance;  // the character walking now
  kb::Collider* carTrigger = nullptr;                 // the car trigger it stands in

  // The car trigger's number in "CarCollider" n, n from 1 to 15; 0 for any other name.
  static int CarNumber(const std::string& triggerName);

  void OnTriggerEnter(kb::Collider* other) override;
  void OnTriggerExit(kb::Collider* other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
