#pragma once
// The coin credit: every reward, level prize and social bonus the game pays goes into the
// stored balance "TotalCoins" through AddCoins, and nowhere else. It keeps no coins of its own,
// so it works in every scene, with or without the framework root that carries the instance.
// The instance is also what the framework calls back into (its RewardPopupsPort): the gift box
// and watch-to-unlock it opens at a level's end, and the credit of its social rewards.

#include <string>

#include "adframework/AdManagerTypes.h"
#include "adframework/RewardPopupsPort.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class CallbacksController : public kb::Component, public RewardPopupsPort {
 public:
  static inline kb::Slot<CallbacksController> instance;
  static inline const std::string CoinsKey = "TotalCoins";

  // Adds `coins` to the balance. The description and kind travel with the credit and are not
  // used by it; nothing is shown (the caller confirms). A balance already near the top of the
  // stored integer (a damaged or edited store) stays at the top instead of wrapping round to a
  // debt; a negative credit is refused, since a reward never takes coins away.
  static void AddCoins(int coins, AdManagerTypes::RewardDescType rewardDescType, AdManagerTypes::RewardType rewardType);
  static void AddCoins(int coins);
  // AddCoins and the toast that confirms it. The toast names the coins credited: a number
  // added for show would tell the player of coins they never got.
  static void AddCoinsWithToast(int coins);
  // Twice a reward, kept within the stored integer.
  static int Doubled(int coins);

  // AddCoins for a button or a script.
  void Credit(int coins) { AddCoins(coins); }

  // The framework's calls (RewardPopupsPort).
  void OpenGiftBox() override;
  void OpenWatchToUnlock() override;
  void CreditCoins(int coins, AdManagerTypes::RewardDescType description, AdManagerTypes::RewardType kind) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
