/*
 * Registers itself with AdManager on waking and turns the reports that arrive into stored records
 * and toasts. LocalAchievements decides whether a report changed anything, and only then is a
 * toast shown, so repeated reports stay silent. The two pages are optional links, and asking for
 * one that is not set does nothing.
 */
#include "rewards/LocalGameServices.h"

#include "adframework/AdManager.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "rewards/AchievementsView.h"
#include "rewards/BestTimesBoard.h"
#include "rewards/LocalAchievements.h"

namespace {
void Toast(const std::string& text) {
  if (AdManager::instance) AdManager::instance->ShowToast(text);
}
}  // namespace

void LocalGameServices::Awake() { AdManager::SetGameServices(this); }

void LocalGameServices::OnDestroy() {
  // Withdraws only its own registration: if another object has registered since, that one stays
  // connected.
  if (AdManager::GameServices() == this) AdManager::SetGameServices(nullptr);
}

void LocalGameServices::ShowAchievements() {
  if (AchievementsPage) AchievementsPage->Open();
}

void LocalGameServices::ShowLeaderBoards() {
  if (BoardPage) BoardPage->Open();
}

// The local board keeps times per level; a bare score has no place on it.
void LocalGameServices::SubmitScore(int score) { kb::Log::Debug("score ", score, " submitted (no score board here)"); }

void LocalGameServices::UnlockAchievements(int LvlNo) {
  kb::Log::Debug("level ", LvlNo, " achievements: the handler's checks report them one by one");
}

void LocalGameServices::ReportAchievement(const std::string& achievement) {
  // Unlock returns false both for an id outside the catalogue and for one already met, so neither
  // gets as far as a toast.
  if (!LocalAchievements::Unlock(achievement)) return;
  for (const auto& a : LocalAchievements::Catalogue())
    if (a.id == achievement) Toast("Achievement: " + a.title);
}

void LocalGameServices::SubmitLevelTime(int LvlNo, float seconds) {
  if (LocalAchievements::RecordTime(LvlNo, seconds))
    Toast("Best time on level " + std::to_string(LvlNo) + ": " + LocalAchievements::FormatTime(seconds));
}

KB_REGISTER_COMPONENT(LocalGameServices) {
  r.Field("AchievementsPage", &LocalGameServices::AchievementsPage)
      .Field("BoardPage", &LocalGameServices::BoardPage)
      .Operation("ShowAchievements", &LocalGameServices::ShowAchievements)
      .Operation("ShowLeaderBoards", &LocalGameServices::ShowLeaderBoards);
}
