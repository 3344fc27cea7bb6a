/*
 * Shows at most one of four network buttons and keeps the turn in the stored settings, so the
 * rotation carries on between showings. Opening or enabling the panel leads to ShowPanel, which
 * fills the coin labels and calls GetBtnDisplay to pick the button; a click passes the reward to
 * the framework and then picks again. The used keys are only read here, never set.
 */
#include "social/SocialBtnsController.h"

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "social/SocialFrameworkPort.h"

namespace {

// The spelling is part of the stored key: correcting it would lose the saved turn and start again
// from the default 0.
constexpr const char* kOfferedNextKey = "ScocialBtnType";
// By network: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
constexpr std::array<const char*, 4> kUsedKeys = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
// Must stay in step with the entries of kUsedKeys and the cases of ButtonOf, since the loops index
// both up to this number.
constexpr int kLastNetwork = 3;

// A network counts as not yet used only while its key reads "false" exactly.
bool Unused(int network) { return kb::Prefs::GetString(kUsedKeys[static_cast<size_t>(network)], "false") == "false"; }

// GetBtnDisplay depends on this check: without it, its loop would circle forever once the four
// networks are used.
bool AnyUnused() {
  for (int n = 0; n <= kLastNetwork; ++n)
    if (Unused(n)) return true;
  return false;
}

// Wraps at the end: 1 gives 2, and 3 gives 0.
int Following(int network) { return network + 1 > kLastNetwork ? 0 : network + 1; }

void SetLabel(kb::Text* label, int coins) {
  if (label) label->text = std::to_string(coins);
}

}  // namespace

void SocialBtnsController::Awake() { instance = this; }

void SocialBtnsController::OnEnable() { ShowPanel(); }

void SocialBtnsController::Open() {
  if (!gameObject()->activeSelf()) {
    // Becoming active runs the showing itself (OnEnable); once is enough, or the offer
    // would move on twice.
    gameObject()->SetActive(true);
    return;
  }
  // An object that is already active gets no OnEnable, so the showing is run directly.
  ShowPanel();
}

// Not a plain refresh: as long as some network is unused, each call takes one turn and moves the
// stored offer on.
void SocialBtnsController::ShowPanel() {
  SetLabel(FBCoinsTxt, FBRewardCoins);
  SetLabel(YoutubeCoinsTxt, YoutubeRewardCoins);
  SetLabel(TwitterCoinsTxt, TwitterRewardCoins);
  SetLabel(InstagramCoinsTxt, InstagramRewardCoins);
  // GetBtnDisplay reads this again, but not when all networks are used; then this line is what
  // leaves BtnType at the stored turn.
  BtnType = kb::Prefs::GetInt(kOfferedNextKey, 0);
  hideAllBtns();
  GetBtnDisplay();
}

void SocialBtnsController::Close() { gameObject()->SetActive(false); }

// Gives nullptr for a number outside 0 to 3 as well as for a button that was not assigned, so
// callers test the result.
kb::GameObject* SocialBtnsController::ButtonOf(int network) const {
  switch (network) {
    case 0: return FacebookBtn;
    case 1: return YoutubeBtn;
    case 2: return TwitterBtn;
    case 3: return InstagramBtn;
  }
  return nullptr;
}

void SocialBtnsController::hideAllBtns() {
  for (int n = 0; n <= kLastNetwork; ++n)
    if (kb::GameObject* button = ButtonOf(n)) button->SetActive(false);
}

// Reads the turn afresh on each pass. With 1 stored, YouTube used and Twitter unused, the first
// pass stores 2 and the second shows Twitter and stores 3. With 4 stored, the first pass stores 0
// and the search goes on from Facebook.
void SocialBtnsController::GetBtnDisplay() {
  // Ends: each pass either shows an unused network or steps past a used one, and some
  // network is unused.
  for (;;) {
    hideAllBtns();
    IsFoundPossibility = false;
    // With nothing left to offer, the buttons stay hidden, IsFoundPossibility stays false and the
    // stored turn is not touched.
    if (!AnyUnused()) return;
    BtnType = kb::Prefs::GetInt(kOfferedNextKey, 0);
    if (BtnType >= 0 && BtnType <= kLastNetwork && Unused(BtnType)) {
      // An unassigned button still uses up its network's turn and counts as found, though nothing
      // appears.
      if (kb::GameObject* button = ButtonOf(BtnType)) button->SetActive(true);
      IsFoundPossibility = true;
      // Stored without wrapping: 4 is read back as past the end.
      kb::Prefs::SetInt(kOfferedNextKey, BtnType + 1);
      return;
    }
    // A used network, or a position past the end (or a damaged one below it).
    kb::Prefs::SetInt(kOfferedNextKey, BtnType >= 0 && BtnType <= kLastNetwork ? Following(BtnType) : 0);
  }
}

// The stored turn already points past the button on show, so picking again brings up the next
// unused network: after Facebook comes YouTube, if unused. The other three click handlers work the
// same way.
void SocialBtnsController::FacebookBtnClick() {
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->FBLike(FBRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}

KB_REGISTER_COMPONENT(SocialBtnsController) {
  r.Field("FacebookBtn", &SocialBtnsController::FacebookBtn)
      .Field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
      .Field("TwitterBtn", &SocialBtnsController::TwitterBtn)
      .Field("InstagramBtn", &SocialBtnsController::InstagramBtn)
      .Field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
      .Field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
      .Field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
      .Field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
      .Field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
      .Field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
      .Field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
      .Field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
      .Field("BtnType", &SocialBtnsController::BtnType)
      .Field("IsFoundPossibility", &SocialBtnsController::IsFoundPossibility)
      .Operation("Open", &SocialBtnsController::Open)
      .Operation("Close", &SocialBtnsController::Close)
      .Operation("hideAllBtns", &SocialBtnsController::hideAllBtns)
      .Operation("GetBtnDisplay", &SocialBtnsController::GetBtnDisplay)
      .Operation("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
      .Operation("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
      .Operation("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
      .Operation("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}
