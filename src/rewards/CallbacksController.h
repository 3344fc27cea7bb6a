#pragma once
// The coin credit: every reward, level prize and social bonus the game pays goes into the
// stored balance "TotalCoins" through AddCoins, and nowhere else. It keeps no coins of its own,
// so it works in every scene, with or without the framework root that carries the instance.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class CallbacksController : public kb::Component {
 public:
  static inline kb::Slot<CallbacksController> instance;
  static inline const std::string CoinsKey = "TotalCoins";

  // Adds `coins` to the balance. The description and kind travel with the credit and are not
  // used by it; nothing is shown (the caller confirms). A balance already near the top of the
  // stored integer (a damaged or edited store) stays at the top instead of wrapping round to a
  // debt; a negative credit is refused, since a reward never takes coins away.
  // `rewardDescType` and `rewardType` are values of the framework's RewardDescType and RewardType.
  static void AddCoins(int coins, int rewardDescType, int rewardType);
  static void AddCoins(int coins);
  // AddCoins and the toast that confirms it. The toast names the coins credited: a number
  // added for show would tell the player of coins they never got.
  static void AddCoinsWithToast(int coins);
  // Twice a reward, kept within the stored integer.
  static int Doubled(int coins);

  // AddCoins for a button or a script.
  void Credit(int coins) { AddCoins(coins); }

 protected:
  void Awake() override;
};
