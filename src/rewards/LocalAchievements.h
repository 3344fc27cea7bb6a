#pragma once
// The game's own record of achievements met and of the best time of each level, kept in
// the stored settings: what the local achievements view and best-times board show.

#include <optional>
#include <string>
#include <vector>

namespace LocalAchievements {

struct Achievement {
  std::string id;  // the name of the check that meets it
  std::string title;
  std::string description;
};

const std::vector<Achievement>& Catalogue();
bool IsUnlocked(const std::string& id);
// True when this call unlocked it; an id outside the catalogue is refused.
bool Unlock(const std::string& id);

inline constexpr int kLevels = 30;
// Seconds of the best win of level `level` (1 to 30); none before a first win.
std::optional<float> BestTime(int level);
// True when `seconds` is a new best; levels outside 1 to 30 and non-positive or non-finite
// times are refused.
bool RecordTime(int level, float seconds);
// "1:05.3"; "--" for none.
std::string FormatTime(std::optional<float> seconds);

}  // namespace LocalAchievements
