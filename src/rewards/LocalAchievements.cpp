/*
 * Achievements and best times live as separate entries in the preferences, keyed by achievement id
 * or level number. No unlock or time is held in memory here, so a query reads the store and sees
 * the last change. Unlock and RecordTime read the current entry before they write, and return true
 * only when something new was stored, which tells the caller that there is news to show.
 */
#include "rewards/LocalAchievements.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace LocalAchievements {

namespace {

std::string UnlockedKey(const std::string& id) { return "Achievement_" + id; }
std::string BestTimeKey(int level) { return "BestTime_" + std::to_string(level); }

bool Known(const std::string& id) {
  for (const Achievement& a : Catalogue())
    if (a.id == id) return true;
  return false;
}

}  // namespace

const std::vector<Achievement>& Catalogue() {
  // The ids are matched exactly and form part of the stored key, so they keep their spelling: an
  // altered id would no longer find an unlock saved under the old one.
  static const std::vector<Achievement> catalogue = {
      {"UnlockFifithLevel", "On the Road", "Open level 5"},
      {"UnlockTwelthLevel", "Town Regular", "Open level 12"},
      {"UnlockTwentythLevel", "Seasoned Driver", "Open level 20"},
      {"UnLockAllLevels", "Every Street", "Open every level"},
      {"ThirdCarUnlock", "Third Set of Keys", "Open three cars"},
      {"UnLockAllcar", "Full Garage", "Own every car in the showroom"},
      {"ThreeStarContinuesly", "Hat Trick", "Three stars on three levels running"},
      {"ThreeStarOnLastLevel", "Grand Finale", "Three stars on level 26 or later"},
      {"FacebookShare", "Word of Mouth", "Share the game with a friend"},
      {"firstatemptTenthlevel", "Tenth Drive", "Start level 10"},
  };
  return catalogue;
}

bool IsUnlocked(const std::string& id) { return kb::Prefs::GetString(UnlockedKey(id), "false") == "true"; }

bool Unlock(const std::string& id) {
  if (!Known(id)) {
    kb::Log::Warning("achievement \"", id, "\" is not in the catalogue");
    return false;
  }
  if (IsUnlocked(id)) return false;
  kb::Prefs::SetString(UnlockedKey(id), "true");
  kb::Log::Info("achievement unlocked: ", id);
  return true;
}

std::optional<float> BestTime(int level) {
  if (level < 1 || level > kLevels) return std::nullopt;
  const float stored = kb::Prefs::GetFloat(BestTimeKey(level), 0);
  // A damaged value reads as no time rather than an unbeatable one.
  if (!std::isfinite(stored) || stored <= 0) return std::nullopt;
  return stored;
}

bool RecordTime(int level, float seconds) {
  if (level < 1 || level > kLevels || !std::isfinite(seconds) || seconds <= 0) return false;
  const std::optional<float> best = BestTime(level);
  // An equal time is no new best: with 65 stored, 65 is refused and 64.5 replaces it.
  if (best && *best <= seconds) return false;
  kb::Prefs::SetFloat(BestTimeKey(level), seconds);
  return true;
}

std::string FormatTime(std::optional<float> seconds) {
  if (!seconds) return "--";
  // Rounding to tenths comes before the split so that it carries into the minutes: 59.96 becomes
  // 600 tenths and prints as 1:00.0.
  const long tenths = std::lround(*seconds * 10.f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

}  // namespace LocalAchievements
