/*
 * Requests, shows and drops one interstitial, one rewarded video and one banner through the ad
 * network that kb::Services supplies. Awake must run before a request is made, since it creates
 * the token that lets event handlers run; Start then clears the flags and starts the network. A
 * request flag per format keeps a second request from going out while one is pending. Network
 * events return through Guard to the handlers, which update the flags and call the
 * AdFrameworkCalls object.
 */
#include "adframework/AdController.h"

#include <cctype>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scenefile/BuildConfig.h"
#include "platform/scenefile/Registry.h"
#include "platform/services/Services.h"
#include "social/FirebaseController.h"

namespace {

const char* const kRewardNotAvailable = "Reward ad not available now";
// Borrowed, and null until SetFramework is called. Nothing here deletes or clears it, so its owner
// must set null or another object before going away. Each use checks for null first.
AdFrameworkCalls* gFramework = nullptr;

// The network's test-device identifiers: 32 upper-case hexadecimal digits.
bool IsDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  // The cast is needed because std::isdigit is undefined for a negative char, which a non-ASCII
  // byte can be. Letters are compared by hand so that 'a' to 'f' are refused.
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
  return true;
}

}  // namespace

void AdController::SetFramework(AdFrameworkCalls* calls) { gFramework = calls; }
AdFrameworkCalls* AdController::Framework() { return gFramework; }

void AdController::Awake() {
  Instance = this;
  // Only the token's lifetime matters; its value is not read. Guard keeps a weak pointer to it, so
  // a handler wrapped before this line would count as expired and be dropped.
  alive_ = std::make_shared<int>(0);
  ReadBuildSettings();
}

void AdController::ReadBuildSettings() {
  // The current field value is passed as the fallback, so a key missing from the build settings
  // leaves its field as it was. The device list takes no fallback, hence the Has check.
  AdmobInterstialID = kb::BuildConfig::GetString("ads.interstitialUnit", AdmobInterstialID);
  AdmobRewardedID = kb::BuildConfig::GetString("ads.rewardedUnit", AdmobRewardedID);
  AdmobBannerID = kb::BuildConfig::GetString("ads.bannerUnit", AdmobBannerID);
  IsAdMobTest = kb::BuildConfig::GetBool("ads.testMode", IsAdMobTest);
  if (kb::BuildConfig::Has("ads.testDevices")) TestDeviceIds = kb::BuildConfig::GetList("ads.testDevices");
}

// Resets flags alone; the ad objects and RewardCheckCount stay as they are. The flags are
// registered fields, so a value loaded from a scene could otherwise block the first request: with
// IsBannerAdRequested true, RequestAdmobBanner returns at once.
void AdController::Init() {
  IsVideoRewarded = false;
  IsShowingAdmobBannerAd = false;
  IsInterstitialAdRequested = false;
  IsRewardAdRequested = false;
  IsBannerAdRequested = false;
  IsAdmobBannerAdLoaded = false;
}

void AdController::Start() {
  Init();
  kb::AdNetwork* net = kb::Services::Ads();
  // Later requests stay harmless without a network: CreateAd returns null and the request lowers
  // its flag again.
  if (!net) {
    kb::Log::Warning("AdController: no ad network in this build; ads stay off");
    return;
  }
  try {
    // Test mode replaces all three unit names, even those from the build settings. Outside it an
    // empty name only causes a warning, and Start carries on.
    if (IsAdMobTest) {
      AdmobInterstialID = net->SampleUnit(kb::AdFormat::Interstitial);
      AdmobRewardedID = net->SampleUnit(kb::AdFormat::Rewarded);
      AdmobBannerID = net->SampleUnit(kb::AdFormat::Banner);
    } else if (AdmobInterstialID.empty() || AdmobRewardedID.empty() || AdmobBannerID.empty()) {
      kb::Log::Warning("AdController: the build names no ad unit for some formats (ads.interstitialUnit, "
                       "ads.rewardedUnit, ads.bannerUnit)");
    }
    kb::AdRequestConfiguration config;
    config.testDeviceIds.push_back("SIMULATOR");
    for (auto& id : TestDeviceIds) {
      if (IsDeviceId(id))
        config.testDeviceIds.push_back(id);
      else
        kb::Log::Error("AdController: test device \"", id, "\" is not 32 upper-case hexadecimal digits; left out");
    }
    config.childDirected = kb::ChildDirectedTag::Unspecified;
    // Set before Initialize so that the test devices are in place when the network starts.
    net->SetRequestConfiguration(config);
    net->Initialize(Guard(&AdController::HandleInitCompleteAction));
  } catch (const std::exception& e) {
    kb::Log::Error("AdController: the ad network failed to start: ", e.what());
  }
}

void AdController::OnDestroy() {
  DestroyAdmobBannerAd();
  AdmobInterstitialAd.reset();
  AdmobRewardedAd.reset();
  // Expires the weak pointers held by Guard's lambdas, so an event still waiting for the main loop
  // does not touch the destroyed controller.
  alive_.reset();
}

// The handlers change main-loop state (flags, the manager, popups): an event that a network
// raises on another thread waits for the main loop.
std::function<void()> AdController::Guard(void (AdController::*handler)()) {
  // A weak pointer lets the lambda notice destruction without prolonging the token's life. The
  // test sits in the inner lambda because the controller may go away between the event and the
  // main loop's turn, and it must precede any use of the captured this.
  std::weak_ptr<int> alive = alive_;
  return [this, alive, handler] {
    kb::Services::MainLoop().RunOnMainLoop([this, alive, handler] {
      if (alive.expired()) return;
      try {
        (this->*handler)();
      } catch (const std::exception& e) {
        kb::Log::Error("AdController: ad event handler failed: ", e.what());
      }
    });
  };
}

std::function<void(const std::string&)> AdController::Guard(void (AdController::*handler)(const std::string&)) {
  std::weak_ptr<int> alive = alive_;
  return [this, alive, handler](const std::string& error) {
    // The error is captured by value, since the network's string may be gone by the time the main
    // loop runs the handler.
    kb::Services::MainLoop().RunOnMainLoop([this, alive, handler, error] {
      if (alive.expired()) return;
      try {
        (this->*handler)(error);
      } catch (const std::exception& e) {
        kb::Log::Error("AdController: ad event handler failed: ", e.what());
      }
    });
  };
}

void AdController::LogEvent(const char* name) {
  if (FirebaseController::Instance) FirebaseController::Instance->LogFirebaseEvent(name, "", "");
}

// Creates an ad and starts its load in one step. Null means that nothing is loading: no network,
// no ad from Create, or an exception from Create or Load, in which case the local pointer frees
// the ad. Callers must lower their request flag on null.
std::unique_ptr<kb::AdObject> AdController::CreateAd(kb::AdFormat format, const std::string& unit, kb::AdEvents events) {
  kb::AdNetwork* net = kb::Services::Ads();
  if (!net) {
    kb::Log::Warning("AdController: no ad network for the ", kb::AdFormatName(format), " request");
    return nullptr;
  }
  try {
    auto ad = net->Create(format, unit, std::move(events));
    if (ad) ad->Load();
    return ad;
  } catch (const std::exception& e) {
    kb::Log::Error("AdController: ", kb::AdFormatName(format), " request failed: ", e.what());
    return nullptr;
  }
}

void AdController::ShowAd(kb::AdObject& ad) {
  try {
    ad.Show();
  } catch (const std::exception& e) {
    kb::Log::Error("AdController: showing the ", kb::AdFormatName(ad.format()), " ad failed: ", e.what());
  }
}

// ---- interstitial -------------------------------------------------------------------------

void AdController::RequestAdmobInterstitial() {
  // The flag stays up after a successful load and comes down on show, on failure or in Init, so
  // repeated calls do not fetch a second ad before the first is shown.
  if (IsInterstitialAdRequested || (AdmobInterstitialAd && AdmobInterstitialAd->IsLoaded())) return;
  AdmobInterstitialAd.reset();
  // Raised before CreateAd starts the load. If a failure were handled during that call, raising
  // the flag afterwards would undo the handler's reset.
  IsInterstitialAdRequested = true;
  kb::AdEvents events;
  events.loaded = Guard(&AdController::Admob_HandleOnAdLoaded);
  events.failedToLoad = Guard(&AdController::Admob_HandleOnAdFailedToLoad);
  events.opened = Guard(&AdController::Admob_HandleOnAdOpened);
  events.closed = Guard(&AdController::Admob_HandleOnAdClosed);
  AdmobInterstitialAd = CreateAd(kb::AdFormat::Interstitial, AdmobInterstialID, std::move(events));
  if (!AdmobInterstitialAd) {
    // Nothing is loading, so a later page action may ask again.
    IsInterstitialAdRequested = false;
    return;
  }
  LogEvent("Admob_INT_Request");
}

void AdController::ShowAdmobInterstitial() {
  if (!AdmobInterstitialAd || !AdmobInterstitialAd->IsLoaded()) return;
  LogEvent("Admob_INT_Show");
  // Lowered before showing, so that Admob_HandleOnAdClosed drops the used ad and a new request can
  // go out.
  IsInterstitialAdRequested = false;
  ShowAd(*AdmobInterstitialAd);
}

void AdController::Admob_HandleOnAdLoaded() {
  kb::Log::Debug("AdController: interstitial loaded");
  LogEvent("Admob_INT_Loaded");
}

void AdController::Admob_HandleOnAdFailedToLoad(const std::string& error) {
  kb::Log::Info("AdController: interstitial failed to load: ", error);
  IsInterstitialAdRequested = false;
  LogEvent("Admob_INT_Failed");
}

void AdController::Admob_HandleOnAdOpened() {}

void AdController::Admob_HandleOnAdClosed() {
  // A raised flag here means a newer request has already replaced the shown ad; resetting would
  // throw away the one now loading.
  if (!IsInterstitialAdRequested) AdmobInterstitialAd.reset();
}

// ---- rewarded video -----------------------------------------------------------------------

void AdController::RequestAdmobRewardedAd() {
  if (IsRewardAdRequested || (AdmobRewardedAd && AdmobRewardedAd->IsLoaded())) return;
  AdmobRewardedAd.reset();
  AdFrameworkCalls* fw = Framework();
  // In ad-break mode the cover goes up before the load starts, and only if it is not open already.
  if (fw && fw->IsRwdAdBreakEnabled() && !fw->IsAdBreakOpened()) fw->OpenAdBreak();
  IsRewardAdRequested = true;
  kb::AdEvents events;
  events.loaded = Guard(&AdController::HandleRewardedAdLoaded);
  events.failedToLoad = Guard(&AdController::HandleRewardedAdFailedToLoad);
  events.opened = Guard(&AdController::HandleRewardedAdOpening);
  events.failedToShow = Guard(&AdController::HandleRewardedAdFailedToShow);
  events.earnedReward = Guard(&AdController::HandleUserEarnedReward);
  events.closed = Guard(&AdController::HandleRewardedAdClosed);
  AdmobRewardedAd = CreateAd(kb::AdFormat::Rewarded, AdmobRewardedID, std::move(events));
  if (!AdmobRewardedAd) {
    IsRewardAdRequested = false;
    return;
  }
  LogEvent("Admob_RWD_Request");
}

void AdController::ShowAdmobRewardedAd() {
  if (AdmobRewardedAd && AdmobRewardedAd->IsLoaded()) {
    IsRewardAdRequested = false;
    LogEvent("Admob_RWD_Show");
    // Restarts the count of earned and closed events. It must come before ShowAd, so that events
    // arriving during the call are counted from 0.
    RewardCheckCount = 0;
    ShowAd(*AdmobRewardedAd);
    return;
  }
  // Unlike the interstitial, a video that is not ready gives the player a message, or a log line
  // when no framework is set.
  if (AdFrameworkCalls* fw = Framework())
    fw->ShowToast(kRewardNotAvailable);
  else
    kb::Log::Info("AdController: ", kRewardNotAvailable);
}

void AdController::HandleRewardedAdLoaded() {
  kb::Log::Debug("AdController: rewarded video loaded");
  LogEvent("Admob_RWD_Loaded");
  // In ad-break mode a finished load leads straight to showing. Otherwise the video stays loaded
  // until ShowAdmobRewardedAd is called.
  if (AdFrameworkCalls* fw = Framework(); fw && fw->IsRwdAdBreakEnabled()) ShowAdmobRewardedAd();
}

void AdController::HandleRewardedAdFailedToLoad(const std::string& error) {
  kb::Log::Info("AdController: rewarded video failed to load: ", error);
  LogEvent("Admob_RWD_Failed");
  IsRewardAdRequested = false;
}

void AdController::HandleRewardedAdOpening() {}

void AdController::HandleRewardedAdFailedToShow(const std::string& error) {
  kb::Log::Info("AdController: rewarded video failed to show: ", error);
  IsRewardAdRequested = false;
  if (AdFrameworkCalls* fw = Framework()) {
    if (fw->IsAdBreakOpened()) fw->CloseAdBreak();
    // In ad-break mode RequestAdmobRewardedAd would put the cover up again, so the next video is
    // asked for in advance only outside that mode.
    if (!fw->IsRwdAdBreakEnabled()) fw->RequestRewardVideo();
  }
  LogEvent("Admob_RWD_FailedToShow");
}

void AdController::HandleUserEarnedReward() {
  IsVideoRewarded = true;
  // The gate opens on the second of two events, earned and closed, in either order. Say earned
  // comes first: it reads 0 and leaves 1, then closed reads 1, passes the gate and leaves 2. A
  // video closed without a reward leaves the count at 1, and the gate is not passed.
  if (RewardCheckCount++ == 1) PassRewardGate(true);
}

void AdController::HandleRewardedAdClosed() {
  // The ad and its flag are cleared before the framework is asked for the next video, because
  // RequestAdmobRewardedAd returns early while the flag is up or a loaded ad is held.
  AdmobRewardedAd.reset();
  IsRewardAdRequested = false;
  if (RewardCheckCount++ == 1) PassRewardGate(IsVideoRewarded);
  if (AdFrameworkCalls* fw = Framework()) {
    if (fw->IsAdBreakOpened()) fw->CloseAdBreak();
    if (!fw->IsRwdAdBreakEnabled()) fw->RequestRewardVideo();
  }
}

void AdController::PassRewardGate(bool isRewarded) {
  // The reward callback is the caller's code: its failure must not stop the close handling.
  try {
    if (AdFrameworkCalls* fw = Framework()) fw->VideoWatchedSuccessfully(isRewarded);
  } catch (const std::exception& e) {
    kb::Log::Error("AdController: the reward callback failed: ", e.what());
  } catch (...) {
    // Also stops exceptions not derived from std::exception, which the handler wrapper in Guard
    // would let through.
    kb::Log::Error("AdController: the reward callback failed");
  }
  // Reached without a framework and after a failed callback too, so this event records that the
  // gate was passed, not that a reward was delivered.
  LogEvent("Admob_RWD_Rewarded");
}

// ---- banner -------------------------------------------------------------------------------

void AdController::RequestAdmobBanner() {
  if (IsBannerAdRequested || IsAdmobBannerAdLoaded) return;
  IsBannerAdRequested = true;
  IsAdmobBannerAdLoaded = false;
  AdmobBannerView.reset();
  kb::AdEvents events;
  events.loaded = Guard(&AdController::HandleOnBannerAdLoaded);
  events.failedToLoad = Guard(&AdController::HandleOnBannerAdFailedToLoad);
  events.opened = Guard(&AdController::HandleOnBannerAdOpened);
  events.closed = Guard(&AdController::HandleOnBannerAdClosed);
  AdmobBannerView = CreateAd(kb::AdFormat::Banner, AdmobBannerID, std::move(events));
  if (!AdmobBannerView) {
    IsBannerAdRequested = false;
    return;
  }
  LogEvent("Admob_BAN_Request");
}

void AdController::HandleOnBannerAdLoaded() {
  // Set before the framework is called, because ShowAdmobBannerAd refuses to show a banner that is
  // not marked as loaded.
  IsAdmobBannerAdLoaded = true;
  LogEvent("Admob_BAN_Loaded");
  if (AdFrameworkCalls* fw = Framework()) fw->CheckNShowBannerAd();
}

void AdController::HandleOnBannerAdFailedToLoad(const std::string& error) {
  kb::Log::Info("AdController: banner failed to load: ", error);
  LogEvent("Admob_BAN_Failed");
  IsBannerAdRequested = false;
}

void AdController::HandleOnBannerAdOpened() {}
void AdController::HandleOnBannerAdClosed() {}

void AdController::ShowAdmobBannerAd() {
  if (!IsAdmobBannerAdLoaded || IsShowingAdmobBannerAd) return;
  LogEvent("Admob_BAN_Show");
  if (AdmobBannerView) ShowAd(*AdmobBannerView);
  IsShowingAdmobBannerAd = true;
}

void AdController::HideAdmobBannerAd() {
  if (!AdmobBannerView || !IsAdmobBannerAdLoaded) return;
  try {
    // The view and its loaded flag are kept, so ShowAdmobBannerAd can bring the same banner back
    // without a new request.
    AdmobBannerView->Hide();
  } catch (const std::exception& e) {
    kb::Log::Error("AdController: hiding the banner failed: ", e.what());
  }
  IsShowingAdmobBannerAd = false;
}

void AdController::HideAllBannerAds() {
  if (IsAdmobBannerAdLoaded || IsShowingAdmobBannerAd) HideAdmobBannerAd();
}

void AdController::DestroyAdmobBannerAd() {
  if (!AdmobBannerView) return;
  // Both flags come down with the view, so a later ShowAdmobBannerAd returns at its first check.
  IsAdmobBannerAdLoaded = false;
  IsShowingAdmobBannerAd = false;
  AdmobBannerView.reset();
}

void AdController::HandleInitCompleteAction() { kb::Log::Debug("AdController: ad network initialised"); }

// The number must match the enum's own value, as scene text is turned into an AdType through this
// table.
static const kb::RegisterEnum<AdController::AdType> kAdTypeNames("AdType", {{"Admob", 0}});

// Scene files refer to these strings, so renaming one breaks the scenes that use it, even where
// the spelling is odd. The event handlers are not listed, so scenes cannot call them by name.
KB_REGISTER_COMPONENT(AdController) {
  r.Field("AdmobInterstialID", &AdController::AdmobInterstialID)
      .Field("AdmobRewardedID", &AdController::AdmobRewardedID)
      .Field("AdmobBannerID", &AdController::AdmobBannerID)
      .Field("IsInterstitialAdRequested", &AdController::IsInterstitialAdRequested)
      .Field("IsRewardAdRequested", &AdController::IsRewardAdRequested)
      .Field("IsBannerAdRequested", &AdController::IsBannerAdRequested)
      .Field("IsAdmobBannerAdLoaded", &AdController::IsAdmobBannerAdLoaded)
      .Field("IsShowingAdmobBannerAd", &AdController::IsShowingAdmobBannerAd)
      .Field("possibleInterstitialRequestTypeCount", &AdController::possibleInterstitialRequestTypeCount)
      .Field("possibleRewardedRequestTypeCount", &AdController::possibleRewardedRequestTypeCount)
      .Field("possibleBannerRequestTypeCount", &AdController::possibleBannerRequestTypeCount)
      .Field("Interstital_Pref_Order", &AdController::Interstital_Pref_Order)
      .Field("Rewarded_Pref_Order", &AdController::Rewarded_Pref_Order)
      .Field("Banner_Pref_Order", &AdController::Banner_Pref_Order)
      .Field("IsVideoRewarded", &AdController::IsVideoRewarded)
      .Field("IsAdMobTest", &AdController::IsAdMobTest)
      .Field("RewardCheckCount", &AdController::RewardCheckCount)
      .Field("TestDeviceIds", &AdController::TestDeviceIds)
      .Operation("RequestAdmobInterstitial", &AdController::RequestAdmobInterstitial)
      .Operation("ShowAdmobInterstitial", &AdController::ShowAdmobInterstitial)
      .Operation("RequestAdmobRewardedAd", &AdController::RequestAdmobRewardedAd)
      .Operation("ShowAdmobRewardedAd", &AdController::ShowAdmobRewardedAd)
      .Operation("RequestAdmobBanner", &AdController::RequestAdmobBanner)
      .Operation("ShowAdmobBannerAd", &AdController::ShowAdmobBannerAd)
      .Operation("HideAdmobBannerAd", &AdController::HideAdmobBannerAd)
      .Operation("HideAllBannerAds", &AdController::HideAllBannerAds)
      .Operation("DestroyAdmobBannerAd", &AdController::DestroyAdmobBannerAd)
      .Operation("Init", &AdController::Init);
}
