#pragma once
// Watch-to-unlock: offers one still-locked car upgrade, shown as a turning 3D model, for a
// watched rewarded video; after the video the upgrade is the player's ("Sportbike_" + its
// number = 1, fitted to the car by CarExtras) and the popup turns to a congratulations view of
// the same upgrade. The offers rotate through the catalogue, skipping what is unlocked. Lives
// with the framework root; the framework manager's level-end checks open it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "rewards/VideoOffer.h"

namespace kb {
class Text;
}

class WatchToUnlockPopUp : public kb::Component {
 public:
  static inline kb::Slot<WatchToUnlockPopUp> instance;
  static inline const std::string UnlockKeyPrefix = "Sportbike_";

  kb::GameObject* PopUp = nullptr;
  kb::GameObject* NoThanksBtn = nullptr;  // its first child is its label
  kb::GameObject* WatchTounlockPop = nullptr;
  kb::GameObject* CongratulationsPop = nullptr;
  bool IsShowUnlockedPop = false;
  std::vector<kb::GameObject*> AllUpgrades;  // the models, in the order of UnlockUpgradeIndexs
  int SelectedUpgradeIndex = 0;
  std::vector<int> UnlockUpgradeIndexs;
  // The upgrades' names in the same order, shown on `UpgradeTitle`; and what the models turn on.
  std::vector<std::string> UpgradeNames;
  kb::Text* UpgradeTitle = nullptr;
  kb::GameObject* Turntable = nullptr;

  void Open();
  void WatchToUnlockBtnClick();
  void ContinueBtnClick();
  void Close();
  bool IsAllUpgradesUnLocked() const;
  int GetLockedUpgradeIndex();
  void ShowUpgrade();
  void FadeIn();

  static std::string UnlockKey(int upgradeNumber);
  static bool IsUnlocked(int upgradeNumber);

 protected:
  void Awake() override;

 private:
  bool HasSelected() const;
  kb::GameObject* DeclineLabel() const;
  VideoOffer offer_;
};
