#pragma once
// The upgrades won through watch-to-unlock, shown on the player's car when it is spawned: each
// car carries its own fitting of every upgrade, hidden, and an upgrade number whose "Sportbike_"
// setting is set shows its look. Sits on every player car's template.

#include <vector>

#include "platform/core/Component.h"

class CarExtras : public kb::Component {
 public:
  // Upgrade numbers and the car's hidden looks of them, in the same order.
  std::vector<int> UpgradeNumbers;
  std::vector<kb::GameObject*> UpgradeLooks;
  // The looks shown when the car was spawned.
  std::vector<kb::GameObject*> Fitted;

 protected:
  void Awake() override;
};
