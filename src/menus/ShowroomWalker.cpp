/*
 * Turns the walker's trigger contacts into calls on the car selection page. Entering a car's
 * trigger makes it the current one, and an exit counts only if it is from that current trigger.
 */
#include "menus/ShowroomWalker.h"

#include "menus/CarSelection_New.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scenefile/Registry.h"

namespace {
const std::string kPrefix = "CarCollider";
constexpr int kLastCar = 15;
}  // namespace

// The whole name must match, so "CarCollider12" is not taken for car 1, and "CarCollider07" gives
// 0.
int ShowroomWalker::CarNumber(const std::string& triggerName) {
  for (int n = 1; n <= kLastCar; ++n)
    if (triggerName == kPrefix + std::to_string(n)) return n;
  return 0;
}

void ShowroomWalker::OnEnable() { Instance = this; }

void ShowroomWalker::OnDisable() {
  if (Instance == this) Instance = nullptr;
  carTrigger = nullptr;
}

void ShowroomWalker::OnTriggerEnter(kb::Collider* other) {
  if (!other) return;
  const int n = CarNumber(other->gameObject()->name());
  if (n == 0) return;
  carTrigger = other;
  if (CarSelection_New* page = CarSelection_New::_instance.get()) page->WalkedUpTo(n);
}

void ShowroomWalker::OnTriggerExit(kb::Collider* other) {
  // Where volumes overlap, entering car 4 before leaving car 3 makes 4 current; the late exit from
  // 3 must not remove the buttons of 4.
  if (!other || other != carTrigger) return;
  carTrigger = nullptr;
  if (CarSelection_New* page = CarSelection_New::_instance.get()) page->WalkedAway();
}

KB_REGISTER_COMPONENT(ShowroomWalker) { r.Field("carTrigger", &ShowroomWalker::carTrigger); }
