/*
 * Boots the game into its menu scene and decides when ads, level-end popups and social rewards are
 * due. Awake reads the settings and connects the controller, Start resets the ad rotation and
 * begins loading the menu, and the first scene after the boot scene schedules the launch ad. From
 * then on RunActions handles page changes and RunActions_2 handles player actions; both consult
 * M_Ad_Configs and send their asks through Port(). IsShowBannerAd and IsForceHideBannerAd together
 * carry the banner decision, which CheckNShowBannerAd applies. Rewarded videos keep one pending
 * callback until the controller reports a result.
 */
#include "adframework/AdManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "adframework/AdControllerBridge.h"
#include "adframework/FrameworkSettings.h"
#include "adframework/MenuAdPage.h"
#include "adframework/RewardPopupsPort.h"
#include "adframework/XMLReader.h"
#include "effects/ToastHandler.h"
#include "platform/core/Display.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/net/Net.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/BuildConfig.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "social/NativeShareHandler.h"
#include "social/RatePage.h"
#include "social/SharePage.h"
#include "social/SocialBtnsController.h"

kb::Slot<AdManager> AdManager::instance;

namespace {

// Not owned: whoever passes a controller to SetController keeps it alive while it is set. Null
// sends the asks back to the bridge, and a change takes effect with the next call of Port().
AdControllerPort* controllerOverride = nullptr;

AdControllerPort& Port() { return controllerOverride ? *controllerOverride : AdControllerBridge::ControllerPort(); }

constexpr float kMenuPictureWait = 3.f;  // how long the boot waits for the menu promotion picture
// Seconds between the arrival of the first scene after boot and the launch ad.
constexpr float kLaunchAdDelay = 3.f;
// Added once per Update, not per second, so the pace follows the frame rate: a limit of 0.5 takes
// about 500 frames to reach.
constexpr float kDummyStep = 0.001f;
constexpr float kSocialRewardDelay = 2.f;
// Coins of social rewards pressed for and not yet credited.
constexpr const char* kOwedSocialCoinsKey = "SocialRewardsOwed";

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Entries the priority list lacks count as 1 (keep the rotation at its first network).
int Priority(const std::vector<int>& list, size_t entry) { return entry < list.size() ? list[entry] : 1; }

// Index -1 means the rotation has not started and gives 0. Priority 1 holds it at 0; any other
// priority steps on and wraps, so with length 3 index 2 goes back to 0. Length 0 also gives 0,
// which avoids dividing by zero but means users of the index must check the list themselves.
int NextIndex(int index, int priority, size_t length) {
  if (index == -1 || priority == 1 || length == 0) return 0;
  return (index + 1) % static_cast<int>(length);
}

// Counters read from the stored settings go up by one, but a damaged value at the top of the
// range stays there instead of wrapping round.
int CountedUp(int stored) { return stored == std::numeric_limits<int>::max() ? stored : stored + 1; }

// Adds in a wider type and then clamps, since int overflow is undefined: 2147483647 plus 50 stays
// 2147483647.
int SaturatedSum(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Cuts off the fraction instead of rounding, so 0.999 shows as 99 and not as a finished 100.
int WholePercent(float fraction) { return static_cast<int>(std::trunc(fraction * 100.f)); }

// A build setting naming an enumeration value by name or number; `fallback` when absent.
template <class E>
E EnumSetting(const std::string& key, const std::vector<std::string>& names, E fallback) {
  // The fallback is for an absent key alone; a key with an unknown text ends in the error below
  // and gives -1.
  if (!kb::BuildConfig::Has(key)) return fallback;
  std::string text = kb::BuildConfig::GetString(key);
  // The position of a name becomes the enumeration value, so the list must follow the order of the
  // enumeration: the third name gives 2.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<E>(i);
  int number = 0;
  if (kb::detail::ParseArgument(text, number)) return static_cast<E>(number);
  kb::Log::Error("build setting ", key, ": \"", text, "\" is not a known value");
  return static_cast<E>(-1);
}

// Runs one ask of the controller; errors are logged and the page action goes on.
template <class F>
void AskController(F&& ask) {
  try {
    ask(Port());
  } catch (const std::exception& e) {
    kb::Log::Error("Request Ad With Delay exception=", e.what());
  } catch (...) {
    kb::Log::Error("Request Ad With Delay exception=unknown error");
  }
}

// The reward popups, or a logged line saying the running game lacks them.
RewardPopupsPort* RewardPopups(const char* what) {
  // May be null, so callers test the result before using it.
  RewardPopupsPort* rewards = RewardPopupsPort::Rewards();
  if (!rewards) kb::Log::Warning("AdManager: no ", what, " in the running game");
  return rewards;
}

}  // namespace

// Awake copies this check, so it has to be set before the manager wakes; a later change does not
// reach a manager already running. Held inside the function, it exists as soon as anyone asks for
// it, whatever the order of static initialisation.
std::function<bool()>& AdManager::DefaultReachability() {
  static std::function<bool()> check;
  return check;
}

void AdManager::SetController(AdControllerPort* controller) { controllerOverride = controller; }
AdControllerPort& AdManager::Controller() { return Port(); }

// --- creation and start ----------------------------------------------------------------

void AdManager::ReadBuildSettings() {
  using kb::BuildConfig;
  // Each read passes the field's present value as the fallback, so a setting missing from the
  // build leaves the field as it was.
  m_publisher = EnumSetting<e_publisher>("publisher", {"Orvanta", "Kelpwise", "Dunmoor", "Fenlark"}, m_publisher);
  Game_Category = EnumSetting<GameCategory>(
      "category", {"Driving", "Simulation", "Action", "Racing", "Casual", "Tapping", "Match3", "Other"}, Game_Category);
  b_IslandScape = BuildConfig::GetBool("landscape", b_IslandScape);
  AllCommonUrl = BuildConfig::GetString("urls.config", AllCommonUrl);
  PackageIdentifier = BuildConfig::GetString("packageIdentifier", PackageIdentifier);
  WelcomeGiftReward = BuildConfig::GetInt("rewards.welcomeGift", WelcomeGiftReward);
  RewardToWatchAnotherVideo = BuildConfig::GetInt("rewards.watchAnotherVideo", RewardToWatchAnotherVideo);
  OfflineBonus_Hour = BuildConfig::GetInt("rewards.offlineBonusHour", OfflineBonus_Hour);
  DailyBonus = BuildConfig::GetInt("rewards.dailyBonus", DailyBonus);
}

void AdManager::Awake() {
  // Comes first because the promotion address further down is built from the publisher and
  // category read here.
  ReadBuildSettings();
  reachability = DefaultReachability();
  // An empty function would throw when called, so the platform's own check takes its place.
  if (!reachability) reachability = [] { return kb::Net::IsReachable(); };
  if (!kb::Prefs::HasKey("Version")) M_Ad_Configs.CurrentVersion = "0";
  instance = this;
  SocialFrameworkPort::PlugIn(this);
  // The controller's events come back to this manager (unless a test put its own in between).
  if (!AdController::Framework()) AdController::SetFramework(&AdControllerBridge::FrameworkCalls());
  kb::Log::SetEnabled(M_Ad_Configs.IsDebugOn == 1);
  // Makes the first interstitial due at time 0: with a delay of 30 the last one counts as shown at
  // -30, and -30 + 30 is 0.
  M_Ad_Configs.LastAdShownTime = -static_cast<float>(M_Ad_Configs.AdDelay);
  // A promotion address given for this run (--promo-url) replaces the publisher's.
  M_Ad_Configs.MenuAdUrl = kb::BuildConfig::Has("urls.promotion")
                               ? kb::BuildConfig::GetString("urls.promotion")
                               : FrameworkSettings::PromotionFileAddress(m_publisher, Game_Category);
  IsMenuLoaded = false;
  IsMenuAdShown = false;
  if (Upgrades_N_Camera) Upgrades_N_Camera->SetActive(false);
}

void AdManager::OnDestroy() {
  // Unplugs itself only if it is still the one plugged in, so a framework installed later by
  // someone else stays in place.
  if (SocialFrameworkPort::Framework() == this) SocialFrameworkPort::PlugIn(nullptr);
  // The same care for the controller's side: the address tells this bridge from one that a test
  // installed.
  if (AdController::Framework() == &AdControllerBridge::FrameworkCalls()) AdController::SetFramework(nullptr);
}

void AdManager::OnEnable() {
  // The listener captures this manager, so it must not outlive it; OnDisable takes it off again by
  // the stored id.
  if (kb::Engine* engine = kb::Engine::Current())
    loadedListener_ = engine->scenes().AddLoadedListener([this](kb::Scene& scene) { OnSceneLoaded(scene); });
}

void AdManager::OnDisable() {
  // Needs both an engine and an id. The id is set to 0 afterwards, so a second OnDisable has
  // nothing left to remove.
  if (kb::Engine* engine = kb::Engine::Current(); engine && loadedListener_) engine->scenes().RemoveLoadedListener(loadedListener_);
  loadedListener_ = 0;
  M_Ad_Configs.InitValues();
}

void AdManager::Start() {
  kb::Display::SetKeepAwake(true);
  // Has to come before the menu load: it forces the banner off, and OnSceneLoaded lifts that once
  // the first scene is in. In the other order a reset could undo the lift.
  SetInitialAdIndex();
  // The pretend progress stops at a random point between 30 and 70 percent, where the real
  // progress takes over.
  DummyLoadingvalue = kb::Random::Range(0.3f, 0.7f);
  DummyLoadingPercentage = 0;
  FinalLoadingPercentage = 0;
  if (Loading) Loading->SetActive(true);
  LoadFirstScene();
  // The field keeps the number of earlier sessions while the store already counts this one: on the
  // first run the field is 0 and 1 is stored.
  SessionCount = kb::Prefs::GetInt("SessionCount", 0);
  kb::Prefs::SetInt("SessionCount", CountedUp(SessionCount));
  gameObject()->SetName("AdManager");
  PayOwedSocialRewards();
}

void AdManager::Update() {
  // Moves the label until either the pretend or the real progress reaches the limit. LoadScene
  // writes the label only above that same limit, so the two do not fight over it and the number
  // does not jump back.
  if (FinalLoadingPercentage < DummyLoadingvalue && DummyLoadingPercentage < DummyLoadingvalue) {
    DummyLoadingPercentage += kDummyStep;
    ShowLoadingText(DummyLoadingPercentage);
  }
}

void AdManager::ShowLoadingText(float fraction) {
  if (LoadingTxt) LoadingTxt->text = "Loading " + std::to_string(WholePercent(fraction)) + "%";
}

// --- opening the menu ------------------------------------------------------------------

void AdManager::LoadFirstScene() {
  // Hidden first so that a call after the menu has loaded just clears the panel and returns.
  if (Loading) Loading->SetActive(false);
  if (IsMenuLoaded) return;
  if (Loading) Loading->SetActive(true);
  // With no promotion picture yet, the boot gives it three seconds to arrive; with one in hand it
  // goes on without a wait.
  RestartOpenMenu(MenuAdTexture.empty() ? kMenuPictureWait : 0.f, false);
}

void AdManager::RestartOpenMenu(float waitTime, bool IsFromXml) {
  // Just one wait may be pending. A new call replaces the old one, so a call with 0 seconds cuts a
  // running three-second wait short.
  if (OpenMenuRoutine) StopCoroutine(OpenMenuRoutine);
  OpenMenuRoutine = StartCoroutine(OpenMenuScene(waitTime, IsFromXml));
}

kb::Routine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
  co_await kb::WaitForSeconds(waitTime);
  // Checked again after the wait, because the menu may have been started in the meantime and must
  // not be loaded twice.
  if (IsMenuLoaded) co_return;
  // A coroutine of its own, so that RestartOpenMenu, which stops OpenMenuRoutine, does not target
  // a load already under way.
  StartCoroutine(LoadScene());
  // Set when the load is started, not when it is done; LoadFirstScene and later waits use it to
  // keep from starting another.
  IsMenuLoaded = true;
}

kb::Routine AdManager::LoadScene() {
  co_await kb::NextFrame();
  std::shared_ptr<kb::AsyncOperation> load = kb::SceneManager::LoadSceneAsync(1);
  if (!load) {
    kb::Log::Error("AdManager: the build has no scene at position 1");
    co_return;
  }
  // Failure has to end the loop too, since a failed load may never report itself as done.
  while (!load->isDone() && !load->failed()) {
    FinalLoadingPercentage = load->progress();
    if (FinalLoadingPercentage > DummyLoadingvalue) ShowLoadingText(FinalLoadingPercentage);
    co_await kb::NextFrame();
  }
  // Read once more because the loop's last reading was taken a frame before the load ended.
  FinalLoadingPercentage = load->progress();
  if (load->failed()) kb::Log::Error("AdManager: the menu scene could not be loaded");
}

void AdManager::OnSceneLoaded(kb::Scene& scene) {
  // The boot scene has position 0 and is passed over. The flag lets the steps below run for one
  // scene only, so later level loads do not bring the launch ad back.
  if (scene.buildIndex() <= 0 || IsLaunchAdChecked) return;
  if (Loading) Loading->SetActive(false);
  // Lifts the block that SetDefaultValues put on the banner during boot; the banner itself appears
  // at the next banner check.
  IsForceHideBannerAd = false;
  Invoke(&AdManager::CallForLaunchAd, kLaunchAdDelay);
  IsLaunchAdChecked = true;
}

// Goes in as level 1, so the level rule in ShowAd applies here as well: with AdStartFromlvl at 2
// no launch ad is shown.
void AdManager::CallForLaunchAd() { RunActions_2(Actiontype::Launch_Ad, 1, 0); }

// --- page actions ----------------------------------------------------------------------

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int /*score*/) {
  Ad_Configs& config = M_Ad_Configs;
  CurrentLevel = LvlNo;
  // Settled before the switch, while the cases may change IsForceHideBannerAd. The banner check at
  // the end needs both, so a case must leave by break and not by return.
  IsShowBannerAd = config.IsBannerOn(CurrentPage);
  switch (CurrentPage) {
    case PageType::Menu:
      if (config.IsActionOn(Actiontype::Menu_Play)) RequestAd();
      // The promotion opens at most once, and the banner is forced away while it is up. The next
      // visit to the menu takes the other branch and allows the banner again.
      if (config.IsMenuAdOn == 1 && !IsMenuAdShown && !MenuAdTexture.empty()) {
        IsForceHideBannerAd = true;
        if (MenuAdPage::instance)
          MenuAdPage::instance->Open();
        else
          kb::Log::Warning("AdManager: no menu promotion page in the running game");
        // Set even when the page is absent, so the warning is not repeated at each visit.
        IsMenuAdShown = true;
      } else {
        IsForceHideBannerAd = false;
      }
      break;
    case PageType::LvlSelection:
      if (config.IsActionOn(Actiontype::LvlSelection_Play)) RequestAd();
      // A missing count reads as 1, so the first visit stores 2.
      PageNavigateCount = CountedUp(kb::Prefs::GetInt("LevelsPageNavigationCount", 1));
      kb::Prefs::SetInt("LevelsPageNavigationCount", PageNavigateCount);
      break;
    case PageType::Upgrade:
      if (config.IsActionOn(Actiontype::Upgrade_Play)) RequestAd();
      PageNavigateCount = CountedUp(kb::Prefs::GetInt("UpgradePageNavigationCount", 1));
      kb::Prefs::SetInt("UpgradePageNavigationCount", PageNavigateCount);
      break;
    // With AdStartFromlvl at 3 the request begins at level 2. The comparison is made in long long
    // so that taking 1 from the smallest int cannot overflow.
    case PageType::InGame:
      // Loaded one level early, so it is ready at the first level that may show it.
      if (config.IsAdsOn == 1 && static_cast<long long>(CurrentLevel) >= static_cast<long long>(config.AdStartFromlvl) - 1)
        RequestAd();
      IsForceHideBannerAd = false;
      break;
    case PageType::LCPage:
      // Both checks run, and neither knows what the other opened: a level in the rating and the
      // gift lists asks for both popups.
      CheckAndDisplayRateNSharePopUp(LvlNo);
      CheckAndDisplayLCpopUp(LvlNo);
      break;
    case PageType::LFPage: CheckAndDisplayLFpopUp(LvlNo); break;
    // Pages without a case of their own still get their banner settled below.
    default: break;
  }
  CheckNShowBannerAd();
}

// Lets a page be named by text, for callers that go through the registry. An unknown name is
// logged and leaves the level and banner state untouched; a known one runs as level 1.
void AdManager::RunPageAction(const std::string& page) {
  const kb::EnumInfo* pages = kb::EnumRegistry::Find(typeid(PageType));
  int value = 0;
  if (!pages || !pages->ValueOf(page, value)) {
    kb::Log::Error("AdManager: \"", page, "\" is not a page");
    return;
  }
  RunActions(static_cast<PageType>(value), 1, 0);
}

void AdManager::RunActions_2(Actiontype CurrentAction, int LvlNo, int /*score*/) {
  CurrentLevel = LvlNo;
  XMLReader* reader = XMLReader::Instance.get();
  // Loads the first rewarded video ahead of time, once, as soon as the configuration data is in.
  // Ad-break mode is left out because the controller shows a video the moment it loads there, so
  // an early request would put one on screen unasked. It stands before the action switch, so even
  // an action that is turned off triggers it.
  if (reader && reader->IsXmlDataLoaded && M_Ad_Configs.IsRwdAdBreakEnabled != 1 && !RequestRwdFirstTime) {
    RequestRewardVideo();
    RequestRwdFirstTime = true;
  }
  if (!M_Ad_Configs.IsActionOn(CurrentAction)) return;
  ShowAd();
  // The launch interstitial is tried once per process, shown or not.
  if (CurrentAction == Actiontype::Launch_Ad) M_Ad_Configs.SetActionOn(Actiontype::Launch_Ad, false);
}

void AdManager::RequestAd() {
  // Every interstitial request in this class comes through here, so this one switch stops them
  // all.
  if (M_Ad_Configs.IsAdsOn != 1) return;
  AskController([](AdControllerPort& c) { c.RequestAdmobInterstitial(); });
}

void AdManager::ShowAd() {
  Ad_Configs& config = M_Ad_Configs;
  double now = kb::Time::timeAsDouble();
  // A negative index means the rotation was reset and not started again.
  if (AdIndexAtRAdsList < 0 || config.RotationAdsList.empty()) return;
  // With a delay of 30 and the last ad at 100, tries before 130 are refused. A refused try does
  // not move the stored time, so frequent calls do not push the next ad back.
  if (now < static_cast<double>(config.LastAdShownTime) + config.AdDelay) return;
  if (CurrentLevel < config.AdStartFromlvl) return;
  AskController([](AdControllerPort& c) { c.ShowAdmobInterstitial(); });
  // Set whether or not one was ready, so the next try waits a full delay.
  config.LastAdShownTime = static_cast<float>(now);
  if (Priority(config.AdPriorityList, 0) == 1) return;
  setNextInterstitialAdIndex();
}

// --- rotation --------------------------------------------------------------------------

void AdManager::SetDefaultValues() {
  // Puts the rotation into its not-started state. ShowAd and the banner check both refuse a
  // negative index, so no ad is shown until the set-next methods have run, as SetInitialAdIndex
  // does.
  IsForceHideBannerAd = true;
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  AdIndexAtBannerAdsList = -1;
  M_Ad_Configs.LastAdShownTime = -static_cast<float>(M_Ad_Configs.AdDelay);
}

void AdManager::SetInitialAdIndex() {
  SetDefaultValues();
  auto ones = [](const std::vector<int>& list) { return static_cast<int>(std::count(list.begin(), list.end(), 1)); };
  const Ad_Configs& config = M_Ad_Configs;
  AskController([&](AdControllerPort& c) {
    // Entries equal to 1 are the ones that count: a list of 1, 0, 1 is passed on as 2.
    c.SetPreferences(ones(config.RotationAdsList), ones(config.RotationVideoAdsList), ones(config.RotationBannerAdsList));
  });
  // All three indexes are -1 at this point, so these calls give 0 whatever the priorities say.
  setNextInterstitialAdIndex();
  setNextVideoAdIndex();
  SetBannerAdIndex();
}

void AdManager::setNextInterstitialAdIndex() {
  AdIndexAtRAdsList =
      NextIndex(AdIndexAtRAdsList, Priority(M_Ad_Configs.AdPriorityList, 1), M_Ad_Configs.RotationAdsList.size());
}

void AdManager::setNextVideoAdIndex() {
  AdIndexAtVideoRAdsList = NextIndex(AdIndexAtVideoRAdsList, Priority(M_Ad_Configs.AdPriorityList, 0),
                                     M_Ad_Configs.RotationVideoAdsList.size());
}

void AdManager::SetBannerAdIndex() {
  AdIndexAtBannerAdsList = NextIndex(AdIndexAtBannerAdsList, Priority(M_Ad_Configs.AdPriorityList, 2),
                                     M_Ad_Configs.RotationBannerAdsList.size());
}

// --- banner ----------------------------------------------------------------------------

void AdManager::CheckNShowBannerAd() {
  // The page must want a banner and nothing may force it away; either one failing hides it.
  if (!IsShowBannerAd || IsForceHideBannerAd) {
    hideBannerAd();
    return;
  }
  if (!Port().IsAdmobBannerAdLoaded()) {
    // Nothing is shown on this pass. When the banner arrives the controller runs this check again,
    // and the page and force flags are then judged afresh, so a banner that loads after a page
    // change appears only if the new page wants it.
    Request_Banner_Ad();
    return;
  }
  const auto& banners = M_Ad_Configs.RotationBannerAdsList;
  // The bounds test is needed because the index can be -1 after a reset, or 0 with an empty list.
  if (AdIndexAtBannerAdsList >= 0 && AdIndexAtBannerAdsList < static_cast<int>(banners.size()) &&
      banners[AdIndexAtBannerAdsList] == 1)
    AskController([](AdControllerPort& c) { c.ShowAdmobBannerAd(); });
}

void AdManager::Request_Banner_Ad() {
  AskController([](AdControllerPort& c) { c.RequestAdmobBanner(); });
}

void AdManager::hideBannerAd() {
  AskController([](AdControllerPort& c) {
    // Asks for a hide only when there is a banner to hide, since this runs on each page that does
    // not want one.
    if (c.IsAdmobBannerAdLoaded() || c.IsShowingAdmobBannerAd()) c.HideAdmobBannerAd();
  });
}

// --- level-end popups ------------------------------------------------------------------

bool AdManager::isWifi_OR_Data_Availble() const { return reachability ? reachability() : kb::Net::IsReachable(); }

bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
  bool reachable = isWifi_OR_Data_Availble();
  // Rating goes before sharing. For a level in both lists the share popup gets its turn once
  // IsRated is no longer "false"; offline, neither opens.
  if (reachable && Contains(M_Ad_Configs.RatingPopInLevels, LvlNo) && kb::Prefs::GetString("IsRated", "false") == "false")
    ShowRatePopUp();
  else if (reachable && Contains(M_Ad_Configs.SharingPopInLevels, LvlNo))
    ShowSharePopUp();
  // The result is false in every case, so it does not tell whether a popup was opened.
  return false;
}

void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
  if (!isWifi_OR_Data_Availble()) return;
  if (Contains(M_Ad_Configs.GiftPopInLevels, LvlNo)) {
    if (RewardPopupsPort* rewards = RewardPopups("the gift box")) rewards->OpenGiftBox();
    // Returns even if the gift box could not be opened, so a gift level never falls through to
    // watch-to-unlock.
    return;
  }
  // Offered only while the stored UpgradeSingleItemWatch value is 0.
  if (Contains(M_Ad_Configs.WatchToUnlockPopList_LC, LvlNo) && kb::Prefs::GetInt("UpgradeSingleItemWatch", 0) == 0)
    if (RewardPopupsPort* rewards = RewardPopups("watch-to-unlock")) rewards->OpenWatchToUnlock();
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
  if (!isWifi_OR_Data_Availble()) return;
  // Unlike CheckAndDisplayLCpopUp, this looks at the level list alone and not at
  // UpgradeSingleItemWatch.
  if (Contains(M_Ad_Configs.WatchToUnlockPopList_LF, LvlNo))
    if (RewardPopupsPort* rewards = RewardPopups("watch-to-unlock")) rewards->OpenWatchToUnlock();
}

// --- rewarded videos -------------------------------------------------------------------

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  // Stored before the controller is asked, so that it is in place even if the answer comes during
  // the call. There is a single place for it: a new offer replaces a callback that has not run
  // yet.
  RewardSuccessEvent = std::move(SuccessCallback);
  if (M_Ad_Configs.IsRwdAdBreakEnabled == 1) {
    // In ad-break mode a request is enough, because the controller shows the video by itself once
    // it has loaded.
    RequestRewardVideo();
    return;
  }
  AskController([](AdControllerPort& c) { c.ShowAdmobRewardedAd(); });
  setNextVideoAdIndex();
}

void AdManager::RequestRewardVideo() {
  AskController([](AdControllerPort& c) { c.RequestAdmobRewardedAd(); });
  // In ad-break mode the request stands for the showing, so the rotation moves here. Otherwise
  // ShowRewardVideoWithCallback moves it, which keeps one offer to one step and lets the early
  // request in RunActions_2 leave the index alone.
  if (M_Ad_Configs.IsRwdAdBreakEnabled == 1) setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  // The callback runs once per offer: a second report finds it cleared and ends here.
  if (!RewardSuccessEvent) return;
  // Cleared before it runs: a callback that offers the next video must not be wiped out.
  RewardVideoCallback callback = std::move(RewardSuccessEvent);
  RewardSuccessEvent = nullptr;
  // Runs for false as well as true, so the callback has to look at its argument before it gives
  // anything.
  callback(isRewarded);
}

// --- links and utilities ---------------------------------------------------------------

void AdManager::ShowToast(const std::string& msg) {
  if (ToastHandler::Instance)
    ToastHandler::Instance->ShowToast(msg);
  else
    kb::Log::Warning("toast without a toast handler: ", msg);
}

namespace {
// The peer's single instance, or a logged line saying the running game lacks it.
template <class Peer>
Peer* Live(const kb::Slot<Peer>& slot, const char* call) {
  // Null is passed back after the warning, and callers use that to skip their action.
  if (!slot) kb::Log::Warning(call, ": not in the running game");
  return slot.get();
}
}  // namespace

void AdManager::FacebookShare(int /*rewardCoins*/) {
  if (NativeShareHandler* share = Live(NativeShareHandler::Instance, "FacebookShare")) share->NativeShareLink();
}

void AdManager::OpenSocialPage(const std::string& pageKey, const std::string& usedKey, int rewardCoins) {
  kb::OpenLink(FrameworkSettings::SocialPageAddress(pageKey));
  kb::Prefs::SetString(usedKey, "true");
  // Without a reward the page still opens and counts as used, but nothing is owed and no payment
  // is scheduled.
  if (rewardCoins <= 0) return;
  // The network now counts as used and is never offered again: a game closed before the
  // credit lands would lose the reward for good, so it is owed from the press on.
  kb::Prefs::SetInt(kOwedSocialCoinsKey, SaturatedSum(kb::Prefs::GetInt(kOwedSocialCoinsKey, 0), rewardCoins));
  // For 500 coins, 500 are owed from the press; two seconds later AddCoinsWithDelay takes them off
  // and credits them. If the game closes in between, PayOwedSocialRewards pays the 500 at the next
  // start.
  StartCoroutine(AddCoinsWithDelay(kSocialRewardDelay, rewardCoins, RewardDescType::Sharing));
}

// Settles what was left open by earlier runs in one sum: unpaid presses of 200 and 300 become a
// single credit of 500. Start calls it once, before this run's presses can add to the debt.
void AdManager::PayOwedSocialRewards() {
  const int owed = kb::Prefs::GetInt(kOwedSocialCoinsKey, 0);
  if (owed <= 0) return;
  kb::Log::Info("paying ", owed, " coins of social rewards owed since the last run");
  kb::Prefs::SetInt(kOwedSocialCoinsKey, 0);
  CreditCoins(owed);
}

void AdManager::YoutubeSubscribe(int rewardCoins) { OpenSocialPage("youtube", "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { OpenSocialPage("twitter", "TwitterUsed", rewardCoins); }
void AdManager::FBLike(int rewardCoins) { OpenSocialPage("facebook", "FacebookUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { OpenSocialPage("instagram", "InstagramUsed", rewardCoins); }

kb::Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await kb::WaitForSeconds(waitTime);
  // Only sharing rewards were recorded as owed, so other kinds must not reduce the debt.
  if (TypeofDesc == RewardDescType::Sharing) {
    // Paid now, so no longer owed (see OpenSocialPage).
    const int owed = kb::Prefs::GetInt(kOwedSocialCoinsKey, 0);
    // Takes off just its own share, since another press may still be waiting: with 200 and 300
    // owed, paying the 200 leaves 300. The result is kept from going below 0.
    kb::Prefs::SetInt(kOwedSocialCoinsKey, std::max(0, owed - coins));
  }
  CreditCoins(coins);
}

void AdManager::CreditCoins(int coins) {
  if (RewardPopupsPort* rewards = RewardPopups("the coin credit"))
    rewards->CreditCoins(coins, RewardDescType::Sharing, RewardType::Coins);
  else
    kb::Log::Error("AdManager: ", coins, " coins not credited");
}

void AdManager::ShowRatePopUp() {
  if (RatePage* page = Live(RatePage::instance, "ShowRatePopUp")) page->Open();
}
void AdManager::ShowSharePopUp() {
  if (SharePage* page = Live(SharePage::instance, "ShowSharePopUp")) page->Open();
}
void AdManager::ShowSocialBtns() {
  if (SocialBtnsController* panel = Live(SocialBtnsController::instance, "ShowSocialBtns")) panel->Open();
}
void AdManager::HideSocialBtns() {
  if (SocialBtnsController* panel = Live(SocialBtnsController::instance, "HideSocialBtns")) panel->Close();
}

void AdManager::ShowMoreGames() {
  std::string page = FrameworkSettings::DeveloperPageAddress(m_publisher);
  // An empty address means this publisher has no page, so no link is opened.
  if (page.empty()) {
    kb::Log::Warning("no developer page for this build's publisher");
    return;
  }
  kb::OpenLink(page);
}

void AdManager::PrivayPolicyClick() {
  std::string page = FrameworkSettings::PrivacyPolicyAddress(m_publisher);
  if (page.empty()) {
    kb::Log::Warning("no privacy page for this build's publisher");
    return;
  }
  kb::OpenLink(page);
}

// --- game services ---------------------------------------------------------------------

namespace {
// Not owned, so the caller of SetGameServices must set it back to null before destroying the
// object. While it is null the score, achievement and leaderboard calls below do nothing.
GameServicesPort* gameServices = nullptr;
}  // namespace

void AdManager::SetGameServices(GameServicesPort* services) { gameServices = services; }
GameServicesPort* AdManager::GameServices() { return gameServices; }

void AdManager::ShowLeaderBoards() {
  if (gameServices) gameServices->ShowLeaderBoards();
}
void AdManager::ShowAchievements() {
  if (gameServices) gameServices->ShowAchievements();
}
void AdManager::SubmitScore(int score) {
  if (gameServices) gameServices->SubmitScore(score);
}
void AdManager::UnlockAchievements(int LvlNo) {
  if (gameServices) gameServices->UnlockAchievements(LvlNo);
}
void AdManager::ReportAchievement(const std::string& achievement) {
  if (gameServices) gameServices->ReportAchievement(achievement);
}
void AdManager::SubmitLevelTime(int LvlNo, float seconds) {
  if (gameServices) gameServices->SubmitLevelTime(LvlNo, seconds);
}

// Makes the fields and operations reachable by name. The quoted names are what others look up, so
// they must keep their exact spelling even if a C++ member is renamed. RunActions and RunActions_2
// are not listed; by name, pages are reached through RunPageAction and the launch ad through
// CallForLaunchAd.
KB_REGISTER_COMPONENT(AdManager) {
  r.Field("m_publisher", &AdManager::m_publisher)
      .Field("AllCommonUrl", &AdManager::AllCommonUrl)
      .Field("Game_Category", &AdManager::Game_Category)
      .Field("b_IslandScape", &AdManager::b_IslandScape)
      .Field("menuAdDelay", &AdManager::menuAdDelay)
      .Field("PageNavigateCount", &AdManager::PageNavigateCount)
      .Field("SessionCount", &AdManager::SessionCount)
      .Field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
      .Field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
      .Field("OfflineBonus_Hour", &AdManager::OfflineBonus_Hour)
      .Field("DailyBonus", &AdManager::DailyBonus)
      .Field("Loading", &AdManager::Loading)
      .Field("ParticlesCamera", &AdManager::ParticlesCamera)
      .Field("Upgrades_N_Camera", &AdManager::Upgrades_N_Camera)
      .Field("LoadingTxt", &AdManager::LoadingTxt)
      .Field("MenuAdTexture", &AdManager::MenuAdTexture)
      .Field("ExitAdTexture", &AdManager::ExitAdTexture)
      .Field("MgImgList", &AdManager::MgImgList)
      .Field("IsMenuLoaded", &AdManager::IsMenuLoaded)
      .Field("IsMenuAdShown", &AdManager::IsMenuAdShown)
      .Field("IsForceHideBannerAd", &AdManager::IsForceHideBannerAd)
      .Field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList)
      .Field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList)
      .Field("AdIndexAtBannerAdsList", &AdManager::AdIndexAtBannerAdsList)
      .Field("CurrentLevel", &AdManager::CurrentLevel)
      .Field("IsShowBannerAd", &AdManager::IsShowBannerAd)
      .Field("RequestRwdFirstTime", &AdManager::RequestRwdFirstTime)
      .Field("DummyLoadingvalue", &AdManager::DummyLoadingvalue)
      .Field("DummyLoadingPercentage", &AdManager::DummyLoadingPercentage)
      .Field("FinalLoadingPercentage", &AdManager::FinalLoadingPercentage)
      .Field("IsLaunchAdChecked", &AdManager::IsLaunchAdChecked)
      .Operation("RunPageAction", &AdManager::RunPageAction)
      .Operation("ShowMoreGames", &AdManager::ShowMoreGames)
      .Operation("PrivayPolicyClick", &AdManager::PrivayPolicyClick)
      .Operation("ShowRatePopUp", &AdManager::ShowRatePopUp)
      .Operation("ShowSharePopUp", &AdManager::ShowSharePopUp)
      .Operation("ShowSocialBtns", &AdManager::ShowSocialBtns)
      .Operation("HideSocialBtns", &AdManager::HideSocialBtns)
      .Operation("CallForLaunchAd", &AdManager::CallForLaunchAd)
      .Operation("ShowToast", &AdManager::ShowToast)
      .Operation("FacebookShare", &AdManager::FacebookShare)
      .Operation("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
      .Operation("TwitterFollow", &AdManager::TwitterFollow)
      .Operation("FBLike", &AdManager::FBLike)
      .Operation("InstagramFollow", &AdManager::InstagramFollow)
      .Operation("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
      .Operation("ShowAchievements", &AdManager::ShowAchievements)
      .Operation("SubmitScore", &AdManager::SubmitScore)
      .Operation("UnlockAchievements", &AdManager::UnlockAchievements)
      .Operation("ShowAd", &AdManager::ShowAd)
      .Operation("RequestAd", &AdManager::RequestAd)
      .Operation("CheckNShowBannerAd", &AdManager::CheckNShowBannerAd)
      .Operation("Request_Banner_Ad", &AdManager::Request_Banner_Ad)
      .Operation("hideBannerAd", &AdManager::hideBannerAd)
      .Operation("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
      .Operation("SetDefaultValues", &AdManager::SetDefaultValues)
      .Operation("setNextInterstitialAdIndex", &AdManager::setNextInterstitialAdIndex)
      .Operation("setNextVideoAdIndex", &AdManager::setNextVideoAdIndex)
      .Operation("CheckAndDisplayLCpopUp", &AdManager::CheckAndDisplayLCpopUp)
      .Operation("CheckAndDisplayLFpopUp", &AdManager::CheckAndDisplayLFpopUp)
      .Operation("LoadFirstScene", &AdManager::LoadFirstScene)
      .Operation("RequestRewardVideo", &AdManager::RequestRewardVideo)
      .Operation("EnableParticlesCamera", &AdManager::EnableParticlesCamera)
      .Operation("DisableParticlesCamera", &AdManager::DisableParticlesCamera)
      .Operation("CheckNDisplayReopenPopups", &AdManager::CheckNDisplayReopenPopups);
}
