// The rewards' side of the scene flow's achievement port: the news reaches the achievement
// handler of the running game.

#include "rewards/AchivementHandlerScript.h"
#include "state/AchievementPort.h"

namespace {

class LiveAchievements final : public AchievementPort {
 public:
  void firstatemptTenthlevel() override {
    if (AchivementHandlerScript* achievements = AchivementHandlerScript::Instance()) achievements->firstatemptTenthlevel();
  }
  void ThirdCarUnlock() override {
    if (AchivementHandlerScript* achievements = AchivementHandlerScript::Instance()) achievements->ThirdCarUnlock();
  }
  void UnLockAllcar() override {
    if (AchivementHandlerScript* achievements = AchivementHandlerScript::Instance()) achievements->UnLockAllcar();
  }
};

LiveAchievements liveAchievements;
// Plugged in while the program starts, like the component registrations, so every program
// linked with the rewards has it.
[[maybe_unused]] const bool plugged = (Achievements::Plug(&liveAchievements), true);

}  // namespace
