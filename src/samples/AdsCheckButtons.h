#pragma once
// The ad test scene's buttons: each asks the framework manager for one ad step, so a
// developer can watch the ad network answer outside the game's flows.

#include "platform/core/Component.h"

class AdsCheckButtons : public kb::Component {
 public:
  void RequestAd();
  void ShowAd();
  void RequestRewardVideo();
  void ShowRewardVideo();
  void RequestBanner();
  void HideBanner();
};
