/*
 * Adds coins to the stored balance and stands behind the framework's reward port. Awake plugs the
 * instance into the port and OnDestroy takes it out. The calls that arrive there open one of two
 * popups or go down the AddCoins overloads, which end in the single-argument one, where the
 * balance is read, raised and written back.
 */
#include "rewards/CallbacksController.h"

#include <algorithm>
#include <limits>

#include "adframework/AdManager.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/WatchToUnlockPopUp.h"

void CallbacksController::Awake() {
  instance = this;
  RewardPopupsPort::PlugIn(this);
}

void CallbacksController::OnDestroy() {
  // Unplugs only itself: if another controller has taken the port since, that one stays plugged
  // in.
  if (RewardPopupsPort::Rewards() == this) RewardPopupsPort::PlugIn(nullptr);
}

void CallbacksController::OpenGiftBox() {
  if (GiftBoxPopUp::instance)
    GiftBoxPopUp::instance->Open();
  else
    kb::Log::Warning("CallbacksController: no gift box in the running game");
}

void CallbacksController::OpenWatchToUnlock() {
  if (WatchToUnlockPopUp::instance)
    WatchToUnlockPopUp::instance->Open();
  else
    kb::Log::Warning("CallbacksController: no watch-to-unlock popup in the running game");
}

void CallbacksController::CreditCoins(int coins, AdManagerTypes::RewardDescType description,
                                      AdManagerTypes::RewardType kind) {
  AddCoins(coins, description, kind);
}

void CallbacksController::AddCoins(int coins, AdManagerTypes::RewardDescType, AdManagerTypes::RewardType) {
  AddCoins(coins);
}

void CallbacksController::AddCoins(int coins) {
  if (coins < 0) {
    kb::Log::Error("CallbacksController: a credit of ", coins, " coins refused; rewards only add");
    return;
  }
  // Summed in 64 bits, since the int sum could overflow before the clamp saw it: 2147483000 + 1000
  // gives 2147484000, which is stored as 2147483647.
  long long total = static_cast<long long>(kb::Prefs::GetInt(CoinsKey, 0)) + coins;
  total = std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  kb::Prefs::SetInt(CoinsKey, static_cast<int>(total));
}

void CallbacksController::AddCoinsWithToast(int coins) {
  AddCoins(coins);
  if (AdManager::instance) AdManager::instance->ShowToast(std::to_string(coins) + " coins added successfully");
}

int CallbacksController::Doubled(int coins) {
  // The LL makes the product 64 bits wide: 1500000000 doubles to 3000000000 and is then cut to
  // 2147483647.
  return static_cast<int>(std::clamp<long long>(2LL * coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Scenes use the name AddCoins but reach Credit, the instance method, as AddCoins itself is static
// and overloaded.
KB_REGISTER_COMPONENT(CallbacksController) { r.Operation("AddCoins", &CallbacksController::Credit); }
