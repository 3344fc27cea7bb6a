#pragma once
// The only component that talks to the ad network: one interstitial, one rewarded video and
// one banner, each with its request and state flags. It loads, shows, hides and releases them
// when the framework manager asks, reacts to the network's events and logs every step as an
// analytics event. On its own it only shows a rewarded video as soon as it loads in ad-break
// mode, and re-runs the manager's banner check when a banner loads.
// Lives for the whole process on the framework root of the boot scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/services/AdNetwork.h"

// What the controller calls around it: the manager's banner check, rewarded-video entry
// points and toast, the configuration's ad-break switch, and the ad-break popup. The framework
// installs its own with AdController::SetFramework; tests install a recording one. Without one
// the controller still runs its ads and only logs what it would have asked.
class AdFrameworkCalls {
 public:
  virtual ~AdFrameworkCalls() = default;
  virtual void CheckNShowBannerAd() = 0;
  virtual void RequestRewardVideo() = 0;
  virtual void VideoWatchedSuccessfully(bool isRewarded) = 0;
  virtual void ShowToast(const std::string& msg) = 0;
  // Ad_Configs.IsRwdAdBreakEnabled == 1.
  virtual bool IsRwdAdBreakEnabled() = 0;
  // The ad-break popup: its IsOpened flag, Open and Close.
  virtual bool IsAdBreakOpened() = 0;
  virtual void OpenAdBreak() = 0;
  virtual void CloseAdBreak() = 0;
};

class AdController : public kb::Component {
 public:
  enum class AdType { Admob = 0 };

  static inline kb::Slot<AdController> Instance;

  std::string AdmobInterstialID;
  std::string AdmobRewardedID;
  std::string AdmobBannerID;
  std::unique_ptr<kb::AdObject> AdmobInterstitialAd;
  std::unique_ptr<kb::AdObject> AdmobRewardedAd;
  std::unique_ptr<kb::AdObject> AdmobBannerView;
  bool IsInterstitialAdRequested = false;
  bool IsRewardAdRequested = false;
  bool IsBannerAdRequested = false;
  bool IsAdmobBannerAdLoaded = false;
  bool IsShowingAdmobBannerAd = false;
  int possibleInterstitialRequestTypeCount = 2;
  int possibleRewardedRequestTypeCount = 1;
  int possibleBannerRequestTypeCount = 1;
  std::vector<AdType> Interstital_Pref_Order{AdType::Admob};
  std::vector<AdType> Rewarded_Pref_Order{AdType::Admob};
  std::vector<AdType> Banner_Pref_Order{AdType::Admob};
  bool IsVideoRewarded = false;
  bool IsAdMobTest = false;
  int RewardCheckCount = 0;
  // The six test devices the request configuration names after "SIMULATOR" (build setting).
  std::vector<std::string> TestDeviceIds;

  // The framework around the controller; nullptr = none (see AdFrameworkCalls).
  static void SetFramework(AdFrameworkCalls* calls);
  static AdFrameworkCalls* Framework();

  void Init();
  void RequestAdmobInterstitial();
  void ShowAdmobInterstitial();
  void RequestAdmobRewardedAd();
  void ShowAdmobRewardedAd();
  void RequestAdmobBanner();
  void ShowAdmobBannerAd();
  void HideAdmobBannerAd();
  void HideAllBannerAds();
  void DestroyAdmobBannerAd();
  bool IsBannerAdAvailable() const { return IsAdmobBannerAdLoaded; }

  // Interstitial events.
  void Admob_HandleOnAdLoaded();
  void Admob_HandleOnAdFailedToLoad(const std::string& error);
  void Admob_HandleOnAdOpened();
  void Admob_HandleOnAdClosed();
  // Rewarded video events.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& error);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  // Banner events.
  void HandleOnBannerAdLoaded();
  void HandleOnBannerAdFailedToLoad(const std::string& error);
  void HandleOnBannerAdOpened();
  void HandleOnBannerAdClosed();
  // The network has initialised.
  void HandleInitCompleteAction();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReadBuildSettings();
  void LogEvent(const char* name);
  std::unique_ptr<kb::AdObject> CreateAd(kb::AdFormat format, const std::string& unit, kb::AdEvents events);
  void ShowAd(kb::AdObject& ad);
  // A handler for the network that does nothing once the controller is gone and logs what
  // it throws instead of letting it reach the network.
  std::function<void()> Guard(void (AdController::*handler)());
  std::function<void(const std::string&)> Guard(void (AdController::*handler)(const std::string&));
  std::shared_ptr<int> alive_;
  // Runs the reward callback through the manager, once per shown video (the reward gate).
  void PassRewardGate(bool isRewarded);
};
