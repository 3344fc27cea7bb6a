/*
 * Forwards calls both ways between the framework manager and the ad controller, so that neither
 * has to hold the other. The manager's asks go through LiveController to AdController::Instance,
 * and the controller's calls go through LiveFramework to the manager or the ad-break popup. Both
 * objects are stateless: they look up their target on each call and fall back to doing nothing,
 * answering false, or showing or logging a message when it is absent.
 */
#include "adframework/AdControllerBridge.h"

#include "adframework/AdBreakPopHandler.h"
#include "adframework/AdManager.h"
#include "platform/core/Log.h"

namespace AdControllerBridge {
namespace {

constexpr const char* kRewardNotAvailable = "Reward ad not available now";

// Read anew for each ask, never kept, because the controller may come or go between two calls.
AdController* Live() { return AdController::Instance.get(); }

class LiveController final : public AdControllerPort {
 public:
  void RequestAdmobInterstitial() override {
    if (AdController* c = Live()) c->RequestAdmobInterstitial();
  }
  void ShowAdmobInterstitial() override {
    if (AdController* c = Live()) c->ShowAdmobInterstitial();
  }
  void RequestAdmobRewardedAd() override {
    if (AdController* c = Live()) c->RequestAdmobRewardedAd();
  }
  void ShowAdmobRewardedAd() override {
    // A player is waiting for this one, so a missing controller is answered with a toast where the
    // other asks are dropped.
    if (AdController* c = Live())
      c->ShowAdmobRewardedAd();
    else if (AdManager::instance)
      AdManager::instance->ShowToast(kRewardNotAvailable);
  }
  void RequestAdmobBanner() override {
    if (AdController* c = Live()) c->RequestAdmobBanner();
  }
  void ShowAdmobBannerAd() override {
    if (AdController* c = Live()) c->ShowAdmobBannerAd();
  }
  void HideAdmobBannerAd() override {
    if (AdController* c = Live()) c->HideAdmobBannerAd();
  }
  bool IsAdmobBannerAdLoaded() const override { return Live() && Live()->IsAdmobBannerAdLoaded; }
  bool IsShowingAdmobBannerAd() const override { return Live() && Live()->IsShowingAdmobBannerAd; }
  void SetPreferences(int interstitials, int rewarded, int banners) override {
    AdController* c = Live();
    if (!c) return;
    auto fill = [](std::vector<AdController::AdType>& order, int& count, int n) {
      // List and count are written together so they always agree: 2 gives two Admob entries and a
      // count of 2. A negative number is treated as 0 and empties the list.
      order.assign(static_cast<size_t>(std::max(n, 0)), AdController::AdType::Admob);
      count = std::max(n, 0);
    };
    fill(c->Interstital_Pref_Order, c->possibleInterstitialRequestTypeCount, interstitials);
    fill(c->Rewarded_Pref_Order, c->possibleRewardedRequestTypeCount, rewarded);
    fill(c->Banner_Pref_Order, c->possibleBannerRequestTypeCount, banners);
  }
};

class LiveFramework final : public AdFrameworkCalls {
 public:
  void CheckNShowBannerAd() override {
    if (AdManager::instance) AdManager::instance->CheckNShowBannerAd();
  }
  void RequestRewardVideo() override {
    if (AdManager::instance) AdManager::instance->RequestRewardVideo();
  }
  void VideoWatchedSuccessfully(bool isRewarded) override {
    if (AdManager::instance) AdManager::instance->VideoWatchedSuccessfully(isRewarded);
  }
  void ShowToast(const std::string& msg) override {
    // The text still reaches the log when there is no manager to show it.
    if (AdManager::instance)
      AdManager::instance->ShowToast(msg);
    else
      kb::Log::Info("toast: ", msg);
  }
  bool IsRwdAdBreakEnabled() override {
    // Without a manager the answer is false, so the controller then works outside ad-break mode.
    return AdManager::instance && AdManager::instance->M_Ad_Configs.IsRwdAdBreakEnabled == 1;
  }
  bool IsAdBreakOpened() override { return AdBreakPopHandler::Instance && AdBreakPopHandler::Instance->IsOpened; }
  void OpenAdBreak() override {
    if (AdBreakPopHandler::Instance) AdBreakPopHandler::Instance->Open();
  }
  void CloseAdBreak() override {
    if (AdBreakPopHandler::Instance) AdBreakPopHandler::Instance->Close();
  }
};

}  // namespace

AdControllerPort& ControllerPort() {
  // Built on the first call and kept until the program ends, so the returned reference may be
  // stored.
  static LiveController port;
  return port;
}

AdFrameworkCalls& FrameworkCalls() {
  // The same object comes back each time. AdManager::OnDestroy relies on that when it compares
  // addresses to see whether this bridge is still the installed one.
  static LiveFramework calls;
  return calls;
}

}  // namespace AdControllerBridge
