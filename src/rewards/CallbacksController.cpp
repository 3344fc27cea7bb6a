#include "rewards/CallbacksController.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "rewards/RewardsFrameworkPort.h"

void CallbacksController::Awake() { instance = this; }

void CallbacksController::AddCoins(int coins, int /*rewardDescType*/, int /*rewardType*/) {
  AddCoins(coins);
}

void CallbacksController::AddCoins(int coins) {
  if (coins < 0) {
    kb::Log::Error("CallbacksController: a credit of ", coins, " coins refused; rewards only add");
    return;
  }
  long long total = static_cast<long long>(kb::Prefs::GetInt(CoinsKey, 0)) + coins;
  total = std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  kb::Prefs::SetInt(CoinsKey, static_cast<int>(total));
}

void CallbacksController::AddCoinsWithToast(int coins) {
  AddCoins(coins);
  if (RewardsFrameworkPort* framework = RewardsFrameworkPort::Framework())
    framework->ShowToast(std::to_string(coins) + " coins added successfully");
}

int CallbacksController::Doubled(int coins) {
  return static_cast<int>(std::clamp<long long>(2LL * coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

KB_REGISTER_COMPONENT(CallbacksController) { r.Operation("AddCoins", &CallbacksController::Credit); }
