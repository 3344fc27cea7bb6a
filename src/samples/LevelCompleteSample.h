#pragma once
// The sample level-complete popup: shows the reward, doubles it after a video (nothing is
// credited: it only shows the framework's flow), and moves on to the next sample level.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class LevelCompleteSample : public kb::Component {
 public:
  static inline kb::Slot<LevelCompleteSample> instance;

  int LvlCompleteCoins = 1000;
  int score = 1000;
  kb::Text* CoinsTxt = nullptr;
  kb::GameObject* PopUp = nullptr;

  void Open();
  void WatchVideoDoubleReward();
  void NextBtnClick();
  void RetryBtnClick();
  void Close();

 protected:
  void Awake() override;

 private:
  void ShowReward();
};
