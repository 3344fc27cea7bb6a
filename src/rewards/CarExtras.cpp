/*
 * Switches on the looks of unlocked upgrades once, when the car wakes, and records them in Fitted.
 * An upgrade unlocked later does not appear on a car already awake.
 */
#include "rewards/CarExtras.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "rewards/WatchToUnlockPopUp.h"

void CarExtras::Awake() {
  if (UpgradeNumbers.size() != UpgradeLooks.size())
    kb::Log::Error("CarExtras: ", UpgradeNumbers.size(), " upgrade numbers for ", UpgradeLooks.size(),
                   " looks; the unmatched ones are left off");
  // Stops at the shorter list: 3 numbers with 2 looks handle pairs 0 and 1 only.
  for (size_t i = 0; i < UpgradeNumbers.size() && i < UpgradeLooks.size(); ++i) {
    kb::GameObject* look = UpgradeLooks[i];
    if (!look || !WatchToUnlockPopUp::IsUnlocked(UpgradeNumbers[i])) continue;
    look->SetActive(true);
    Fitted.push_back(look);
  }
}

KB_REGISTER_COMPONENT(CarExtras) {
  r.Field("UpgradeNumbers", &CarExtras::UpgradeNumbers)
      .Field("UpgradeLooks", &CarExtras::UpgradeLooks)
      .Field("Fitted", &CarExtras::Fitted);
}
