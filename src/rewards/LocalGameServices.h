#pragma once
// This build's game-services connection, behind the framework manager's entry points: met
// achievements and level times go to the local record (LocalAchievements), and the
// achievements and leaderboards buttons open the local view and best-times board.

#include "adframework/GameServicesPort.h"
#include "platform/core/Component.h"

class AchievementsView;
class BestTimesBoard;

class LocalGameServices : public kb::Component, public GameServicesPort {
 public:
  AchievementsView* AchievementsPage = nullptr;
  BestTimesBoard* BoardPage = nullptr;

  void ShowAchievements() override;
  void ShowLeaderBoards() override;
  void SubmitScore(int score) override;
  void UnlockAchievements(int LvlNo) override;
  void ReportAchievement(const std::string& achievement) override;
  void SubmitLevelTime(int LvlNo, float seconds) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
