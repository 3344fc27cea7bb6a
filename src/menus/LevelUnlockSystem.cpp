/*
 * Turns the stored count of open levels into the state of the cards, the strip and the paging
 * arrows. Awake seeds the count, then Start marks the locks, places the strip and shows the latest
 * open card. From there `index` names the card shown, and Next and Prev move it one step, swapping
 * the two cards and updating the arrows. LevelStrip reads the same index and pages through these
 * methods, so a change to `index` must go along with the cards' visibility.
 */
#include "menus/LevelUnlockSystem.h"

#include <string>

#include "effects/ButtonClickAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GameEnums.h"
#include "state/LevelButtonhandler.h"

namespace {
constexpr const char* kUnlockedLevels = "UnlockedLevels";
constexpr int kLastLockableLevel = 25;
// The strip holds 25 card steps of 210.8 units: card i sits i steps from the first.
constexpr double kStripLength = 5270;
constexpr int kLockChild = 1;

int Unlocked() { return kb::Prefs::GetInt(kUnlockedLevels); }
}  // namespace

void LevelUnlockSystem::Awake() {
  // Level 1 is open from the first visit; an existing count is never touched.
  if (!kb::Prefs::HasKey(kUnlockedLevels)) kb::Prefs::SetInt(kUnlockedLevels, 1);
}

void LevelUnlockSystem::Start() {
  // LevelStrip does nothing while this slot is empty, so it leaves the cards alone until this
  // point.
  Instance = this;
  if (coinsText) coinsText->text = std::to_string(kb::Prefs::GetInt(GameEnums::TotalCoinsEarned));
  SetUnlockedLevels();
  SetLevelObjectsLock();
  OpenLatestUnlockedLevel();
}

// One step is 5270 / 25 = 210.8 units, and the sign moves the strip left: card 3 gives 3 / 25 *
// -5270 = -632.4.
float LevelUnlockSystem::StripOffsetFor(int cardIndex) {
  return static_cast<float>(static_cast<double>(cardIndex) / kLastLockableLevel * -kStripLength);
}

// An index out of range gives null, which ShowCard and SetCardOpen accept, so callers may pass a
// neighbour or a stored count unchecked.
kb::GameObject* LevelUnlockSystem::Card(int i) const {
  return i >= 0 && i < CardCount() ? NewLevels[static_cast<size_t>(i)] : nullptr;
}

void LevelUnlockSystem::SetCardOpen(kb::GameObject* card, bool open) {
  if (!card) return;
  const auto& children = card->children();
  // The lock is the second child, so a card with fewer than two children has none to switch.
  if (children.size() > kLockChild) children[kLockChild]->SetActive(!open);
  // A locked card still takes the press, so a tap on it is not handed to what lies below;
  // its level button refuses the level, and it does not give way under the finger.
  if (auto* press = card->GetComponent<ButtonClickAnimation>()) press->SetEnabled(open);
}

void LevelUnlockSystem::ShowCard(kb::GameObject* card, bool shown) {
  if (card) card->SetActive(shown);
}

void LevelUnlockSystem::Show(kb::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void LevelUnlockSystem::SetUnlockedLevels() {
  // A mismatch is only logged; the loop stops at the smaller of the two numbers, and cards beyond
  // TotalLevelsCount keep their laid-out state.
  if (TotalLevelsCount > CardCount())
    kb::Log::Error("LevelUnlockSystem: ", TotalLevelsCount, " levels to mark but only ", CardCount(), " cards");
  // The stored count is read again for every card.
  for (int i = 0; i < TotalLevelsCount && i < CardCount(); ++i) SetCardOpen(Card(i), LevelButtonhandler::IsOpen(i + 1));
}

void LevelUnlockSystem::SetLevelObjectsLock() {
  if (!_ScrollViewContent) return;
  const kb::Vector2 at = _ScrollViewContent->anchoredPosition();
  // The count is 1-based and cards are 0-based: with 4 levels open the strip goes to card 3, at x
  // = -632.4. The height is kept.
  _ScrollViewContent->SetAnchoredPosition({StripOffsetFor(Unlocked() - 1), at.y});
}

void LevelUnlockSystem::OpenLatestUnlockedLevel() {
  const int latest = Unlocked() - 1;
  // Hidden before the latest card is shown: when only level 1 is open both are card 0, and the
  // later call must win.
  ShowCard(Card(0), false);
  kb::GameObject* card = Card(latest);
  // Reached when the count is 0 (latest is -1) or exceeds the number of cards; the first card is
  // shown instead so the page is not left blank.
  if (!card) {
    kb::Log::Error("LevelUnlockSystem: no card for the latest open level ", latest + 1);
    ShowCard(Card(0), true);
    index = 0;
    return;
  }
  ShowCard(card, true);
  // SetUnlockedLevels skips cards from TotalLevelsCount on, so the card shown is marked open here
  // as well.
  SetCardOpen(card, true);
  index = latest;
}

void LevelUnlockSystem::NextBtnClicked() {
  if (index + 1 >= CardCount()) return;
  ++index;
  // After a step forward there is always a card behind. ButtonsDisplay only hides arrows, so the
  // opposite one has to be brought back here.
  Show(PrevBtn, true);
  ShowCard(Card(index - 1), false);
  ShowCard(Card(index), true);
  ButtonsDisplay();
}

void LevelUnlockSystem::PrevBtnClicked() {
  if (index <= 0) return;
  --index;
  Show(NextBtn, true);
  ShowCard(Card(index + 1), false);
  ShowCard(Card(index), true);
  ButtonsDisplay();
}

// Hides the arrow that leads nowhere and never shows one; with a single card both go.
void LevelUnlockSystem::ButtonsDisplay() {
  if (index == 0) Show(PrevBtn, false);
  if (index + 1 == CardCount()) Show(NextBtn, false);
}

// Changes the stored total, not the label; a negative amount is subtracted.
void LevelUnlockSystem::UpdateCoins(int amount) {
  kb::Prefs::SetInt(GameEnums::TotalCoinsEarned, kb::Prefs::GetInt(GameEnums::TotalCoinsEarned) + amount);
}

KB_REGISTER_COMPONENT(LevelUnlockSystem) {
  // A laid-out `index` does not last: Start replaces it through OpenLatestUnlockedLevel.
  r.Field("TotalLevelsCount", &LevelUnlockSystem::TotalLevelsCount)
      .Field("NewLevels", &LevelUnlockSystem::NewLevels)
      .Field("_ScrollViewContent", &LevelUnlockSystem::_ScrollViewContent)
      .Field("coinsText", &LevelUnlockSystem::coinsText)
      .Field("index", &LevelUnlockSystem::index)
      .Field("NextBtn", &LevelUnlockSystem::NextBtn)
      .Field("PrevBtn", &LevelUnlockSystem::PrevBtn)
      .Operation("NextBtnClicked", &LevelUnlockSystem::NextBtnClicked)
      .Operation("PrevBtnClicked", &LevelUnlockSystem::PrevBtnClicked)
      .Operation("SetUnlockedLevels", &LevelUnlockSystem::SetUnlockedLevels)
      .Operation("SetLevelObjectsLock", &LevelUnlockSystem::SetLevelObjectsLock)
      .Operation("OpenLatestUnlockedLevel", &LevelUnlockSystem::OpenLatestUnlockedLevel)
      .Operation("ButtonsDisplay", &LevelUnlockSystem::ButtonsDisplay)
      .Operation("UpdateCoins", &LevelUnlockSystem::UpdateCoins);
}
