#pragma once
// The reward popups the framework opens at a level's end and the coin credit it pays social
// rewards through. They live in the rewards folder, above the framework (they show its videos
// and toasts), so the framework reaches them through this port, which the rewards' coin credit
// (CallbacksController) plugs in while it lives.

#include "adframework/AdManagerTypes.h"

class RewardPopupsPort {
 public:
  virtual ~RewardPopupsPort() = default;
  virtual void OpenGiftBox() = 0;
  virtual void OpenWatchToUnlock() = 0;
  // The one coin credit (CallbacksController.AddCoins).
  virtual void CreditCoins(int coins, AdManagerTypes::RewardDescType description, AdManagerTypes::RewardType kind) = 0;

  // The rewards, or nullptr while there are none (a framework run without its reward popups).
  static RewardPopupsPort* Rewards() { return rewards_; }
  static void PlugIn(RewardPopupsPort* rewards) { rewards_ = rewards; }

 private:
  static inline RewardPopupsPort* rewards_ = nullptr;
};
