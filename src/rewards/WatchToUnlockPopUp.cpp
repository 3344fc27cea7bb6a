/*
 * Runs the popup as two views of one selection, the offer and the congratulations, with
 * IsShowUnlockedPop choosing between them in Open. An offer takes the next locked position from
 * stored preferences into SelectedUpgradeIndex and begins a VideoOffer. A rewarded video ends that
 * offer, stores the unlock, sets the flag and calls Open again, which shows the same selection as
 * won. Close ends the offer too, so a video still pending at that point pays nothing.
 */
#include "rewards/WatchToUnlockPopUp.h"

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rewards/PopupMotion.h"

namespace {
constexpr float kNoThanksDelay = 0.5f;
constexpr float kDeclineLabelHidden = 2.f;  // the offer is read before the way out shows
constexpr float kDeclineLabelFade = 2.f;
constexpr float kTurnSeconds = 8.f;  // one full turn of the model
// Holds a position in UnlockUpgradeIndexs, not an upgrade number.
const char* const kLastOfferKey = "CurrentUpgradeIndex";
const char* const kCongratulatedKey = "UpgradeSingleItemWatch";

void Show(kb::GameObject* g, bool shown) {
  if (g) g->SetActive(shown);
}

void SetLabelAlpha(kb::GameObject* label, float alpha) {
  if (!label) return;
  for (kb::Graphic* graphic : label->GetComponents<kb::Graphic>()) graphic->SetAlpha(alpha);
}
}  // namespace

// The instance is published before the object goes inactive, so callers can reach the hidden popup
// and Open it.
void WatchToUnlockPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

// Takes the upgrade's number, not its list position: 7 gives "Sportbike_7".
std::string WatchToUnlockPopUp::UnlockKey(int upgradeNumber) { return UnlockKeyPrefix + std::to_string(upgradeNumber); }

bool WatchToUnlockPopUp::IsUnlocked(int upgradeNumber) { return kb::Prefs::GetInt(UnlockKey(upgradeNumber), 0) != 0; }

// An empty catalogue counts as fully unlocked, so Open then has nothing to offer.
bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() const {
  for (int number : UnlockUpgradeIndexs)
    if (!IsUnlocked(number)) return false;
  return true;
}

// Rotates on from the last offer, storing each step; -1 when nothing is locked (the search
// then gives up after one round instead of turning for ever).
int WatchToUnlockPopUp::GetLockedUpgradeIndex() {
  const int count = static_cast<int>(UnlockUpgradeIndexs.size());
  int position = kb::Prefs::GetInt(kLastOfferKey, -1);
  if (position < -1 || position >= count) position = -1;  // a damaged or stale value starts at the top
  // With 4 entries and position 2 stored, the search tries 3, 0, 1 and finally 2 itself, so a
  // single locked upgrade is offered again and again.
  for (int step = 0; step < count; ++step) {
    position = position + 1 >= count ? 0 : position + 1;
    kb::Prefs::SetInt(kLastOfferKey, position);
    if (!IsUnlocked(UnlockUpgradeIndexs[static_cast<size_t>(position)])) return position;
  }
  return -1;
}

// False for the -1 that GetLockedUpgradeIndex returns and for a position beyond the list; it
// guards the indexing done with the selection.
bool WatchToUnlockPopUp::HasSelected() const {
  return SelectedUpgradeIndex >= 0 && SelectedUpgradeIndex < static_cast<int>(UnlockUpgradeIndexs.size());
}

kb::GameObject* WatchToUnlockPopUp::DeclineLabel() const {
  if (!NoThanksBtn || NoThanksBtn->children().empty()) return nullptr;
  return NoThanksBtn->children().front().get();
}

void WatchToUnlockPopUp::Open() {
  // The flag has to let the popup through: after the last upgrade is won everything is unlocked,
  // yet its congratulations are still due.
  if (IsAllUpgradesUnLocked() && !IsShowUnlockedPop) return;
  gameObject()->SetActive(true);
  Show(WatchTounlockPop, false);
  Show(CongratulationsPop, false);
  // ShowUpgrade only switches a model on, so the one from the previous offer must be hidden here.
  for (kb::GameObject* model : AllUpgrades) Show(model, false);
  if (IsShowUnlockedPop) {
    kb::Prefs::SetInt(kCongratulatedKey, 1);
    Show(CongratulationsPop, true);
    ShowUpgrade();
  } else {
    Show(WatchTounlockPop, true);
    SelectedUpgradeIndex = GetLockedUpgradeIndex();
    ShowUpgrade();
    if (NoThanksBtn) {
      kb::Tween::Cancel(NoThanksBtn);
      kb::Tween::ScaleFrom(NoThanksBtn, {0, 0, 1}, PopupMotion::kGrowSeconds)
          .SetDelay(kNoThanksDelay)
          .SetEase(kb::Ease::Spring);
    }
    // Begun in this branch alone; in the congratulations view the offer stays closed and the watch
    // button does nothing.
    offer_.Begin();
  }
  PopupMotion::SlideIn(PopUp, kb::Vector3::Zero(), {0, 1000, 0});
  // The way out can be pressed while its label is still invisible.
  if (kb::GameObject* label = DeclineLabel()) kb::Tween::Cancel(label);
  // The fade was cancelled just before, otherwise it would go on writing its own alpha over this
  // zero.
  SetLabelAlpha(DeclineLabel(), 0);
  // A FadeIn left from an earlier opening would show the label too soon. Counted from this
  // opening, the fade starts after 2 s and ends after 4 s.
  CancelInvoke(&WatchToUnlockPopUp::FadeIn);
  Invoke(&WatchToUnlockPopUp::FadeIn, kDeclineLabelHidden);
}

void WatchToUnlockPopUp::FadeIn() {
  kb::GameObject* label = DeclineLabel();
  if (!label) return;
  // The tween belongs to the label, which is what lets Open cancel it.
  kb::Tween::Value(label, 0, 1, kDeclineLabelFade, [label](float a) { SetLabelAlpha(label, a); });
}

void WatchToUnlockPopUp::ShowUpgrade() {
  if (AdManager::instance && AdManager::instance->Upgrades_N_Camera) AdManager::instance->Upgrades_N_Camera->SetActive(true);
  if (!HasSelected()) return;
  // The lists are filled separately and may differ in length, so the position is checked against
  // each one it indexes.
  if (SelectedUpgradeIndex < static_cast<int>(AllUpgrades.size())) Show(AllUpgrades[static_cast<size_t>(SelectedUpgradeIndex)], true);
  if (UpgradeTitle && SelectedUpgradeIndex < static_cast<int>(UpgradeNames.size()))
    UpgradeTitle->text = UpgradeNames[static_cast<size_t>(SelectedUpgradeIndex)];
  // A turn already running is kept, so the model turns on when the congratulations replace the
  // offer. At constant speed, 360 degrees in 8 s is 45 degrees a second, and the end of a turn
  // meets its start.
  if (Turntable && !kb::Tween::IsTweening(Turntable))
    kb::Tween::RotateAround(Turntable, {0, 1, 0}, 360, kTurnSeconds).SetEase(kb::Ease::Linear).SetLoop(kb::LoopKind::Clamp);
}

// Nothing happens without a watched video: the offer stays on screen.
void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
  if (!offer_.open() || !HasSelected()) return;
  offer_.AskForVideo([this](bool rewarded) {
    if (!rewarded || !HasSelected()) return;
    // Ended before Open, which begins no new offer for the congratulations view.
    offer_.End();
    kb::Prefs::SetInt(UnlockKey(UnlockUpgradeIndexs[static_cast<size_t>(SelectedUpgradeIndex)]), 1);
    // Must be set before Open, which reads it to pass the all-unlocked check and to keep the
    // selection instead of rotating on.
    IsShowUnlockedPop = true;
    Open();
  });
}

void WatchToUnlockPopUp::ContinueBtnClick() { Close(); }

void WatchToUnlockPopUp::Close() {
  offer_.End();
  if (AdManager::instance && AdManager::instance->Upgrades_N_Camera) AdManager::instance->Upgrades_N_Camera->SetActive(false);
  // With the turn cancelled, the next ShowUpgrade starts a new one.
  if (Turntable) kb::Tween::Cancel(Turntable);
  gameObject()->SetActive(false);
}

KB_REGISTER_COMPONENT(WatchToUnlockPopUp) {
  r.Field("PopUp", &WatchToUnlockPopUp::PopUp)
      .Field("NoThanksBtn", &WatchToUnlockPopUp::NoThanksBtn)
      .Field("WatchTounlockPop", &WatchToUnlockPopUp::WatchTounlockPop)
      .Field("CongratulationsPop", &WatchToUnlockPopUp::CongratulationsPop)
      .Field("IsShowUnlockedPop", &WatchToUnlockPopUp::IsShowUnlockedPop)
      .Field("AllUpgrades", &WatchToUnlockPopUp::AllUpgrades)
      .Field("SelectedUpgradeIndex", &WatchToUnlockPopUp::SelectedUpgradeIndex)
      .Field("UnlockUpgradeIndexs", &WatchToUnlockPopUp::UnlockUpgradeIndexs)
      .Field("UpgradeNames", &WatchToUnlockPopUp::UpgradeNames)
      .Field("UpgradeTitle", &WatchToUnlockPopUp::UpgradeTitle)
      .Field("Turntable", &WatchToUnlockPopUp::Turntable)
      .Operation("Open", &WatchToUnlockPopUp::Open)
      .Operation("WatchToUnlockBtnClick", &WatchToUnlockPopUp::WatchToUnlockBtnClick)
      .Operation("ContinueBtnClick", &WatchToUnlockPopUp::ContinueBtnClick)
      .Operation("Close", &WatchToUnlockPopUp::Close);
}
