#include "menus/LevelUnlockSystem.h"

#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"

namespace {
constexpr const char* kUnlockedLevels = "UnlockedLevels";
}  // namespace

void LevelUnlockSystem::Awake() {
  // Level 1 is open from the first visit; an existing count is never touched.
  if (!kb::Prefs::HasKey(kUnlockedLevels)) kb::Prefs::SetInt(kUnlockedLevels, 1);
}

KB_REGISTER_COMPONENT(LevelUnlockSystem) {}
