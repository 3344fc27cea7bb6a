/*
 * Drives the sample menu by handing its buttons to the framework manager or to scene loads. Start
 * shows the coins and schedules the page action after a delay. Video results come back through
 * callbacks that capture nothing, so they don't depend on this menu still being there.
 */
#include "samples/MenuSample.h"

#include "adframework/AdManager.h"
#include "adframework/PeerCall.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "samples/SampleCoins.h"

namespace {
AdManager* Manager() { return AdManager::instance.get(); }
}  // namespace

void MenuSample::Awake() { instance = this; }

void MenuSample::Start() {
  SampleCoins::Show(CoinsTxt);
  // The manager sets the delay; without one it is 1 s, and CallRunActions then checks for a
  // manager again.
  Invoke(&MenuSample::CallRunActions, Manager() ? Manager()->menuAdDelay : 1.f);
}

void MenuSample::CallRunActions() {
  if (Manager()) Manager()->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuSample::PlayClick() {
  kb::SceneManager::LoadScene("LevelSelectionSample");
  // A separate action for the play press, apart from the page action that CallRunActions reports.
  if (Manager()) Manager()->RunActions_2(AdManager::Actiontype::Menu_Play, 1, 0);
}

void MenuSample::WatchVideo() {
  if (!Manager()) return;
  Manager()->ShowRewardVideoWithCallback([](bool rewarded) {
    if (!rewarded) return;
    // Credited before the label is refreshed, because Show reads the stored counter.
    SampleCoins::Add(kVideoCoins);
    // The menu may have been left while the video played; the coins are counted all the same.
    if (instance) SampleCoins::Show(instance->CoinsTxt);
    // Passes on the amount added, "1000", not the new total.
    PeerCall::Call(PeerCall::Peer::CoinsAdded, std::to_string(kVideoCoins));
  });
}

// Pays no coins: a rewarded result brings up a toast and nothing else.
void MenuSample::ShowRewardVideoAd() {
  if (!Manager()) return;
  Manager()->ShowRewardVideoWithCallback([](bool rewarded) {
    if (rewarded && AdManager::instance) AdManager::instance->ShowToast(" Rewarded ");
  });
}

void MenuSample::ShowAd() {
  if (Manager()) Manager()->ShowAd();
}
void MenuSample::LBClick() {
  if (Manager()) Manager()->ShowLeaderBoards();
}
void MenuSample::ACHClick() {
  if (Manager()) Manager()->ShowAchievements();
}
void MenuSample::MoreGamesClick() {
  if (Manager()) Manager()->ShowMoreGames();
}
void MenuSample::FBShareClick() {
  if (Manager()) Manager()->FacebookShare(0);
}
void MenuSample::SubmitScore() {
  // A fixed sample score, independent of the coins.
  if (Manager()) Manager()->SubmitScore(1000);
}
void MenuSample::AdsCheckButtonClick() { kb::SceneManager::LoadScene("AdsCheckPage"); }

KB_REGISTER_COMPONENT(MenuSample) {
  r.Field("CoinsTxt", &MenuSample::CoinsTxt)
      .Operation("CallRunActions", &MenuSample::CallRunActions)
      .Operation("PlayClick", &MenuSample::PlayClick)
      .Operation("WatchVideo", &MenuSample::WatchVideo)
      .Operation("ShowRewardVideoAd", &MenuSample::ShowRewardVideoAd)
      .Operation("ShowAd", &MenuSample::ShowAd)
      .Operation("LBClick", &MenuSample::LBClick)
      .Operation("ACHClick", &MenuSample::ACHClick)
      .Operation("MoreGamesClick", &MenuSample::MoreGamesClick)
      .Operation("FBShareClick", &MenuSample::FBShareClick)
      .Operation("SubmitScore", &MenuSample::SubmitScore)
      .Operation("AdsCheckButtonClick", &MenuSample::AdsCheckButtonClick);
}
