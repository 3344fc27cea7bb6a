#pragma once
// The framework manager: boots the game behind the loading screen, owns the configuration
// record and the downloaded promotion pictures, runs the page actions that decide on
// interstitials, the banner and level-end popups, keeps the ad rotation indices, and offers
// the rewarded-video entry and the publisher's link operations. Lives for the whole process
// on the framework root of the boot scene; reached through AdManager::instance.

#include <functional>
#include <string>
#include <vector>

#include "adframework/AdControllerPort.h"
#include "adframework/AdManagerTypes.h"
#include "adframework/Ad_Configs.h"
#include "adframework/GameServicesPort.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceSlot.h"
#include "social/SocialFrameworkPort.h"

namespace kb {
class Scene;
class Text;
}  // namespace kb

class AdManager : public kb::Component, public AdManagerTypes, public SocialFrameworkPort {
 public:
  static kb::Slot<AdManager> instance;

  // Build settings (data/settings/build.json, read when the manager is created).
  e_publisher m_publisher = e_publisher::Orvanta;
  std::string AllCommonUrl;
  GameCategory Game_Category = GameCategory::Driving;
  bool b_IslandScape = true;
  float menuAdDelay = 1;
  int PageNavigateCount = 0;
  int SessionCount = 0;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  int OfflineBonus_Hour = 200;
  int DailyBonus = 1000;
  Ad_Configs M_Ad_Configs;

  // Scene references of the boot scene. The loading bar is the root's own; the cameras are
  // not, and go with the boot scene while the manager lives on.
  kb::GameObject* Loading = nullptr;
  kb::Handle<kb::GameObject> ParticlesCamera;
  kb::Handle<kb::GameObject> Upgrades_N_Camera;
  kb::Text* LoadingTxt = nullptr;

  // Downloaded pictures, as sprite names (empty = not arrived).
  std::string MenuAdTexture;
  std::string ExitAdTexture;
  std::vector<std::string> MgImgList;

  bool IsMenuLoaded = false;
  bool IsMenuAdShown = false;
  bool IsForceHideBannerAd = true;
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int AdIndexAtBannerAdsList = -1;
  int CurrentLevel = 0;
  RewardVideoCallback RewardSuccessEvent;
  bool IsShowBannerAd = false;
  bool RequestRwdFirstTime = false;
  kb::RoutineHandle OpenMenuRoutine;
  float DummyLoadingvalue = 0.5f;
  float DummyLoadingPercentage = 0;
  float FinalLoadingPercentage = 0;
  bool IsLaunchAdChecked = false;

  // The store identifier of this app; names its own entry in the promotion file.
  std::string PackageIdentifier;
  // How the device's reachability is asked; set from DefaultReachability() when created.
  std::function<bool()> reachability;
  // What new managers ask: the machine's own network check unless a test or script put
  // another in its place (an empty function restores the machine's check).
  static std::function<bool()>& DefaultReachability();

  // The ad-network controller the manager drives: the live AdController, unless a test
  // puts another in its place (nullptr restores the live one).
  static void SetController(AdControllerPort* controller);
  static AdControllerPort& Controller();

  // Page actions and ad control.
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void RunActions_2(Actiontype CurrentAction, int LvlNo, int score);
  // A page's action by the page's name ("Menu", "Pause", ...) at level 1, for pages whose
  // buttons or scripts name the page rather than call RunActions.
  void RunPageAction(const std::string& page);
  void ShowAd();
  void RequestAd();
  void CheckNShowBannerAd();
  void Request_Banner_Ad();
  void hideBannerAd();
  void SetInitialAdIndex();
  void SetDefaultValues();
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void SetBannerAdIndex();
  bool CheckAndDisplayRateNSharePopUp(int LvlNo);
  void CheckAndDisplayLCpopUp(int LvlNo);
  void CheckAndDisplayLFpopUp(int LvlNo);
  bool isWifi_OR_Data_Availble() const;

  // Boot.
  void LoadFirstScene();
  kb::Routine OpenMenuScene(float waitTime, bool IsFromXml);
  kb::Routine LoadScene();
  void CallForLaunchAd();
  // Stops the running menu-opening routine and starts OpenMenuScene(waitTime, IsFromXml).
  void RestartOpenMenu(float waitTime, bool IsFromXml);

  // Rewarded videos.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void RequestRewardVideo();
  void VideoWatchedSuccessfully(bool isRewarded);

  // Links and utilities.
  void ShowToast(const std::string& msg) override;
  void FacebookShare(int rewardCoins) override;
  void YoutubeSubscribe(int rewardCoins) override;
  void TwitterFollow(int rewardCoins) override;
  void FBLike(int rewardCoins) override;
  void InstagramFollow(int rewardCoins) override;
  kb::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  void ShowRatePopUp() override;
  void ShowSharePopUp();
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowMoreGames();
  void PrivayPolicyClick();
  // Game services: handed to the connection registered with SetGameServices, if any.
  void ShowLeaderBoards();
  void ShowAchievements();
  void SubmitScore(int score);
  void UnlockAchievements(int LvlNo);
  void ReportAchievement(const std::string& achievement);
  void SubmitLevelTime(int LvlNo, float seconds);
  // The connection behind the entry points (not owned; nullptr for none).
  static void SetGameServices(GameServicesPort* services);
  static GameServicesPort* GameServices();
  void EnableParticlesCamera() {}
  void DisableParticlesCamera() {}
  void CheckNDisplayReopenPopups() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReadBuildSettings();
  void OnSceneLoaded(kb::Scene& scene);
  void ShowLoadingText(float fraction);
  void OpenSocialPage(const std::string& pageKey, const std::string& usedKey, int rewardCoins);
  // Social rewards pressed for in an earlier run whose delayed credit never landed.
  void PayOwedSocialRewards();
  // The one coin credit: CallbacksController.AddCoins.
  void CreditCoins(int coins);
  int loadedListener_ = 0;
};
