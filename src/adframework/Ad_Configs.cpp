/*
 * Fills the configuration record with its defaults and answers the switch lookups. The constructor
 * lays out one entry per enumeration value, InitValues then sets the flags, and the lookups use
 * the value itself as the index, so the entries must stay in enumeration order.
 */
#include "adframework/Ad_Configs.h"

using Actiontype = AdManagerTypes::Actiontype;
using PageType = AdManagerTypes::PageType;

Ad_Configs::Ad_Configs() {
  // One labelled entry per enumeration value, at the position of the value.
  for (int i = 0; i < AdManagerTypes::kActiontypeCount; ++i)
    M_Ad_ButtonAction.push_back({static_cast<Actiontype>(i), false});
  // The entries must exist before InitValues runs, because it only changes flags and adds none.
  for (int i = 0; i < AdManagerTypes::kPageTypeCount; ++i) M_Ad_BannerAtPage.push_back({static_cast<PageType>(i), false});
  InitValues();
}

Ad_Configs::~Ad_Configs() { InitValues(); }

void Ad_Configs::InitValues() {
  AdDelay = 30;
  // Minus the default delay: counted from time 0, 30 seconds have already passed.
  LastAdShownTime = -30;
  IsDebugOn = 0;
  IsAdsOn = 1;
  IsMenuAdOn = 1;
  WatchToUnlockPopList_LC.clear();
  WatchToUnlockPopList_LF.clear();
  GiftPopInLevels.clear();
  RatingPopInLevels = {2, 5};
  SharingPopInLevels = {50};
  MenuAdImgLink.clear();
  MenuAdLinkTo.clear();
  ExitAdImgLink.clear();
  ExitAdLinkTo.clear();
  MenuAdUrl.clear();
  MgImgLinkList.clear();
  MgLinkToList.clear();
  // Only the flags are reset; labels and positions stay, so a repeated call is harmless to the
  // lookups.
  for (auto& entry : M_Ad_ButtonAction) entry.IsActive = false;
  SetActionOn(Actiontype::Lvl_Win, true);
  SetActionOn(Actiontype::Lvl_Fail, true);
  for (auto& entry : M_Ad_BannerAtPage) entry.IsActive = false;
  if (M_Ad_BannerAtPage.size() > static_cast<size_t>(PageType::Pause))
    M_Ad_BannerAtPage[static_cast<size_t>(PageType::Pause)].IsActive = true;
  RotationAdsList = {1};
  RotationVideoAdsList = {1};
  RotationBannerAdsList = {1};
  IsRwdAdBreakEnabled = 0;
}

bool Ad_Configs::IsActionOn(Actiontype action) const {
  // A negative value turns into a huge size_t, so the one upper-bound test rejects both ends.
  auto i = static_cast<size_t>(action);
  return i < M_Ad_ButtonAction.size() && M_Ad_ButtonAction[i].IsActive;
}

void Ad_Configs::SetActionOn(Actiontype action, bool on) {
  auto i = static_cast<size_t>(action);
  if (i < M_Ad_ButtonAction.size()) M_Ad_ButtonAction[i].IsActive = on;
}

bool Ad_Configs::IsBannerOn(PageType page) const {
  auto i = static_cast<size_t>(page);
  return i < M_Ad_BannerAtPage.size() && M_Ad_BannerAtPage[i].IsActive;
}
