#pragma once
// What the framework manager asks of the ad-network controller. The manager talks to the
// controller only through this port, so page actions, pacing and banner rules run (and are
// tested) the same whichever controller is plugged in; with none plugged in the asks are
// logged and dropped, the way a device without the ad network behaves.

class AdControllerPort {
 public:
  virtual ~AdControllerPort() = default;
  virtual void RequestAdmobInterstitial() = 0;
  virtual void ShowAdmobInterstitial() = 0;
  virtual void RequestAdmobRewardedAd() = 0;
  virtual void ShowAdmobRewardedAd() = 0;
  virtual void RequestAdmobBanner() = 0;
  virtual void ShowAdmobBannerAd() = 0;
  virtual void HideAdmobBannerAd() = 0;
  virtual bool IsAdmobBannerAdLoaded() const = 0;
  virtual bool IsShowingAdmobBannerAd() const = 0;
  // Rebuilds the controller's network preference lists and counts: one ad network entry
  // per entry 1 of the matching rotation list.
  virtual void SetPreferences(int interstitials, int rewarded, int banners) = 0;
};
