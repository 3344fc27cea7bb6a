#pragma once
// What the reward popups ask of the framework manager: rewarded videos, toasts, the boot's next
// step, the amounts its build settings and configuration give, the camera of the upgrade models.
// The framework sits above this folder (it opens these popups), so they reach it only through
// this port, which the manager plugs in while it lives. Without it (a scene run on its own) no
// video ever pays and the amounts are the built-in ones.

#include <functional>
#include <string>
#include <vector>

namespace kb {
class GameObject;
}

class RewardsFrameworkPort {
 public:
  // The amounts the framework's build settings give the reward pages.
  struct RewardAmounts {
    int dailyBonus = 1000;
    int offlineBonusPerHour = 200;
    int welcomeGift = 0;
  };

  virtual ~RewardsFrameworkPort() = default;
  // The callback runs at most once, with true, after a watched video has closed.
  virtual void ShowRewardVideoWithCallback(std::function<void(bool isRewarded)> callback) = 0;
  virtual void ShowToast(const std::string& msg) = 0;
  virtual void EnableParticlesCamera() = 0;
  virtual void DisableParticlesCamera() = 0;
  // The boot's step to the first scene (the menu), unless it is there already.
  virtual void LoadFirstScene() = 0;
  virtual RewardAmounts Amounts() const = 0;
  // The configured gift box amounts.
  virtual std::vector<int> GiftBoxCoins() const = 0;
  // The camera that draws the upgrade models.
  virtual kb::GameObject* UpgradesCamera() const = 0;

  // The framework, or nullptr while there is none.
  static RewardsFrameworkPort* Framework() { return framework_; }
  static void PlugIn(RewardsFrameworkPort* framework) { framework_ = framework; }
  // The amounts from the framework, or the built-in ones without it.
  static RewardAmounts CurrentAmounts() { return framework_ ? framework_->Amounts() : RewardAmounts{}; }

 private:
  static inline RewardsFrameworkPort* framework_ = nullptr;
};
