#pragma once
// What stands behind the framework manager's game-services entry points (achievements,
// boards, scores). The system has no game-services platform; a connection registers itself
// here, and without one the entry points do nothing.

#include <string>

class GameServicesPort {
 public:
  virtual ~GameServicesPort() = default;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderBoards() = 0;
  virtual void SubmitScore(int score) = 0;
  virtual void UnlockAchievements(int LvlNo) = 0;
  // A check of the achievement handler found its achievement met; `achievement` is the check's name.
  virtual void ReportAchievement(const std::string& achievement) = 0;
  // Level `LvlNo` was won after `seconds` of driving.
  virtual void SubmitLevelTime(int LvlNo, float seconds) = 0;
};
