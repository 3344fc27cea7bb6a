#pragma once
// The sample upgrade page: its page action, the sample coins, a car choice that starts the
// in-game sample, and a video without a reward.

#include "platform/core/Component.h"

namespace kb {
class Text;
}

class UpgradeSample : public kb::Component {
 public:
  kb::Text* CoinsTxt = nullptr;

  void BackClick();
  void CarClick(int lvlIndex);
  void WatchVideo();
  void AddCoins(int value);

 protected:
  void Start() override;
};
