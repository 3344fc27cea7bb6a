#pragma once
// The sample level selection: its page action, the sample coins, a level choice for the
// in-game sample, and a video without a reward.

#include "platform/core/Component.h"

namespace kb {
class Text;
}

class LevelSelectionSample : public kb::Component {
 public:
  kb::Text* CoinsTxt = nullptr;

  void BackClick();
  void LevelClick(int LvlIndex);
  void WatchVideo();
  void AddCoins(int value);

 protected:
  void Start() override;
};
