#include "rewards/AchivementHandlerScript.h"

#include <algorithm>
#include <string>

#include "adframework/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "state/GameEnums.h"
#include "state/StaticVAriables.h"

namespace {

// The last level that opens by play; 26 to 30 are open from the start.
constexpr int kLastLockedLevel = 25;
constexpr size_t kCars = 30;

void Met(const char* achievement) {
  kb::Log::Debug("achievement check met: ", achievement);
  if (AdManager::instance) AdManager::instance->ReportAchievement(achievement);
}

void MetWhen(bool condition, const char* achievement) {
  if (condition) Met(achievement);
}

int UnlockedLevels() { return kb::Prefs::GetInt("UnlockedLevels", 0); }

}  // namespace

void AchivementHandlerScript::Awake() { _instance = this; }

AchivementHandlerScript* AchivementHandlerScript::Instance() {
  if (!_instance)
    if (kb::Engine* engine = kb::Engine::Current()) _instance = engine->FindObjectOfType<AchivementHandlerScript>();
  return _instance.get();
}

void AchivementHandlerScript::UnlockFifithLevel() { MetWhen(UnlockedLevels() >= 5, "UnlockFifithLevel"); }
void AchivementHandlerScript::UnlockTwelthLevel() { MetWhen(UnlockedLevels() >= 12, "UnlockTwelthLevel"); }
void AchivementHandlerScript::UnlockTwentythLevel() { MetWhen(UnlockedLevels() >= 20, "UnlockTwentythLevel"); }

void AchivementHandlerScript::ThirdCarUnlock() { MetWhen(kb::Prefs::GetInt("UnlockedCar", 0) >= 3, "ThirdCarUnlock"); }

// The check names no condition; this build's reading: every car of the showroom owned.
void AchivementHandlerScript::UnLockAllcar() {
  const std::string owned = kb::Prefs::GetString(GameEnums::vehicleBought, "");
  MetWhen(owned.size() >= kCars && std::all_of(owned.begin(), owned.begin() + kCars, [](char c) { return c == '1'; }),
          "UnLockAllcar");
}

void AchivementHandlerScript::ThreeStarContinuesly() { MetWhen(_ThreeStarCount >= 3, "ThreeStarContinuesly"); }

void AchivementHandlerScript::ThreeStarOnLastLevel() {
  MetWhen(StaticVAriables::_iCurrentLevel >= 26 && StaticVAriables::_iStarNo >= 3, "ThreeStarOnLastLevel");
}

// Met by being run: the share itself is the condition.
void AchivementHandlerScript::FacebookShare() { Met("FacebookShare"); }

// The check names no condition; this build's reading: every level that opens by play is open.
void AchivementHandlerScript::UnLockAllLevels() { MetWhen(UnlockedLevels() >= kLastLockedLevel, "UnLockAllLevels"); }

// Met by being run: the tenth level's first start is the moment.
void AchivementHandlerScript::firstatemptTenthlevel() { Met("firstatemptTenthlevel"); }

KB_REGISTER_COMPONENT(AchivementHandlerScript) {
  r.Operation("UnlockFifithLevel", &AchivementHandlerScript::UnlockFifithLevel)
      .Operation("UnlockTwelthLevel", &AchivementHandlerScript::UnlockTwelthLevel)
      .Operation("UnlockTwentythLevel", &AchivementHandlerScript::UnlockTwentythLevel)
      .Operation("ThirdCarUnlock", &AchivementHandlerScript::ThirdCarUnlock)
      .Operation("UnLockAllcar", &AchivementHandlerScript::UnLockAllcar)
      .Operation("ThreeStarContinuesly", &AchivementHandlerScript::ThreeStarContinuesly)
      .Operation("ThreeStarOnLastLevel", &AchivementHandlerScript::ThreeStarOnLastLevel)
      .Operation("FacebookShare", &AchivementHandlerScript::FacebookShare)
      .Operation("UnLockAllLevels", &AchivementHandlerScript::UnLockAllLevels)
      .Operation("firstatemptTenthlevel", &AchivementHandlerScript::firstatemptTenthlevel);
}
