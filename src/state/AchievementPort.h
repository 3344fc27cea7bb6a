#pragma once
// What the scene flow and the pages below the rewards tell the achievement checks. The checks belong to the rewards, which
// build on the scene flow, so the flow knows them only by this port; the rewards plug their
// side in (rewards/AchievementLink.cpp). With nothing plugged in the news goes nowhere.

class AchievementPort {
 public:
  virtual ~AchievementPort() = default;
  // A gameplay scene started for level 10.
  virtual void firstatemptTenthlevel() = 0;
  // The car selection opened from the level selection.
  virtual void ThirdCarUnlock() = 0;
  virtual void UnLockAllcar() = 0;
};

namespace Achievements {

void Plug(AchievementPort* checks);

void firstatemptTenthlevel();
void ThirdCarUnlock();
void UnLockAllcar();

}  // namespace Achievements
