#pragma once
// The daily gift: a popup offering the daily bonus coins, taken as they are or doubled by a
// watched rewarded video. Opening it records the offer's moment, claimed or not. Lives with the
// framework root; the retention offers decide when it opens.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "rewards/VideoOffer.h"

namespace kb {
class Text;
}

class DailyGiftPage : public kb::Component {
 public:
  static inline kb::Slot<DailyGiftPage> Instance;

  kb::GameObject* PopUp = nullptr;
  kb::GameObject* ClaimDouble = nullptr;
  kb::GameObject* Claim = nullptr;
  kb::GameObject* CloseBtn = nullptr;
  int CoinsCount = 0;
  kb::Text* RewardValueTxt = nullptr;
  kb::GameObject* CoinEffect = nullptr;

  void Open();
  void ClaimBtnClick();
  void ClaimVideoBtnClick();
  void Close();

 protected:
  void Awake() override;

 private:
  void TakeCoins();
  VideoOffer offer_;
};
