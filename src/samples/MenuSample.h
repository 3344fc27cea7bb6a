#pragma once
// The framework's sample menu: its page action, a video that pays sample coins, a video
// with a toast, an interstitial, the boards, more games, sharing and the ad test scene.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class MenuSample : public kb::Component {
 public:
  static inline kb::Slot<MenuSample> instance;
  static constexpr int kVideoCoins = 1000;

  kb::Text* CoinsTxt = nullptr;

  void CallRunActions();
  void PlayClick();
  void WatchVideo();
  void ShowRewardVideoAd();
  void ShowAd();
  void LBClick();
  void ACHClick();
  void MoreGamesClick();
  void FBShareClick();
  void SubmitScore();
  void AdsCheckButtonClick();

 protected:
  void Awake() override;
  void Start() override;
};
