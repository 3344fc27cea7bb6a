#pragma once
// The framework's configuration record: ad timing, which actions and pages show ads, popup
// levels, ad rotation, promotion addresses and the more-games list. It starts on built-in
// defaults so the game runs fully offline; the two remote files overwrite parts of it.

#include <string>
#include <vector>

#include "adframework/AdManagerTypes.h"

struct Ad_ButtonAction {
  AdManagerTypes::Actiontype CurrentAction = AdManagerTypes::Actiontype::Launch_Ad;
  bool IsActive = false;
};

struct Ad_BannerAtPage {
  AdManagerTypes::PageType CurrentPage = AdManagerTypes::PageType::Menu;
  bool IsActive = false;
};

class Ad_Configs {
 public:
  Ad_Configs();   // the record is loaded: InitValues
  ~Ad_Configs();  // the record is destroyed: InitValues, like the asset it stands for

  std::string CurrentVersion = "0";
  int AdDelay = 30;
  float LastAdShownTime = -30;
  int IsDebugOn = 0;
  int IsAdsOn = 1;
  int IsMenuAdOn = 1;
  std::vector<int> WatchToUnlockPopList_LC;
  std::vector<int> WatchToUnlockPopList_LF;
  std::vector<int> RatingPopInLevels{2, 5};
  std::vector<int> SharingPopInLevels{50};
  std::vector<int> GiftPopInLevels;
  std::vector<int> GiftBoxCoinsList;
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string ExitAdImgLink;
  std::string ExitAdLinkTo;
  std::string MenuAdUrl;
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  std::vector<Ad_ButtonAction> M_Ad_ButtonAction;
  std::vector<Ad_BannerAtPage> M_Ad_BannerAtPage;
  std::vector<int> RotationAdsList{1};
  std::vector<int> RotationVideoAdsList{1};
  std::vector<int> RotationBannerAdsList{1};
  std::vector<int> AdPriorityList{1, 1, 1};
  int IsRwdAdBreakEnabled = 0;
  int AdStartFromlvl = 0;

  // Back to the built-in defaults; CurrentVersion, GiftBoxCoinsList, AdPriorityList and
  // AdStartFromlvl keep what they hold.
  void InitValues();

  // Switch lookups by enumeration value; a position the array lacks reads as off.
  bool IsActionOn(AdManagerTypes::Actiontype action) const;
  void SetActionOn(AdManagerTypes::Actiontype action, bool on);
  bool IsBannerOn(AdManagerTypes::PageType page) const;
};
