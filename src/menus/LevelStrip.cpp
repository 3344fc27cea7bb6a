#include "menus/LevelStrip.h"

#include <algorithm>
#include <cmath>

#include "camera/SwipeControl.h"
#include "menus/LevelUnlockSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "state/LevelButtonhandler.h"
#include "state/StaticVAriables.h"

namespace {
// A release closer than this to the press (in pixels, squared) is a tap, as the swipe says.
constexpr float kDragDistanceSq = 25;

bool PageTakesPresses() { return StaticVAriables::mMenuState == eMENU_STATE::LevelSelection; }

bool AnyKeyDown(std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (kb::Input::GetKeyDown(key)) return true;
  return false;
}

// How much the elements above the strip scale it (a page growing in, for one).
float ScaleOf(const kb::GameObject& strip) {
  const kb::Rect laid = kb::RectTransform::CanvasRectOf(strip);
  const kb::Rect drawn = kb::RectTransform::ScaledCanvasRectOf(strip);
  return laid.height > 0 ? drawn.height / laid.height : 1.f;
}
}  // namespace

void LevelStrip::Update() {
  LevelUnlockSystem* cards = LevelUnlockSystem::Instance.get();
  if (!cards || !swipe) return;
  if (!ready_ && !SetUp(*cards)) return;
  FitSwipeToScreen(*cards);
  HoldPressesWhileDragging();
  ReadKeys(*cards);
  FollowPaging(*cards);
  PlaceStrip(*cards);
}

void LevelStrip::OnDisable() {
  if (holdingPresses_ && StaticVAriables::mMenuState == eMENU_STATE::None)
    StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
  holdingPresses_ = false;
}

bool LevelStrip::SetUp(LevelUnlockSystem& cards) {
  const int count = static_cast<int>(cards.NewLevels.size());
  if (count == 0) return false;
  // Taps belong to the cards and plates under the finger, not to the strip's halves.
  swipe->clickEdgeToSwitch = false;
  swipe->skipAutoSetup = true;
  swipe->maxValue = count - 1;
  swipe->startValue = swipe->currentValue = cards.index;
  FitSwipeToScreen(cards);
  swipe->Setup();
  lastIndex_ = cards.index;
  // Only the arrows that lead somewhere show, from the first card on.
  cards.ButtonsDisplay();
  MarkPlates();
  ready_ = true;
  return true;
}

void LevelStrip::FitSwipeToScreen(LevelUnlockSystem& cards) {
  const kb::Vector2 screen = kb::Input::screenSize();
  if (area) {
    const kb::Canvas* canvas = area->gameObject()->GetComponentInParent<kb::Canvas>();
    if (canvas) {
      const kb::Rect r = kb::RectTransform::ScaledCanvasRectOf(*area->gameObject());
      const kb::Vector2 lo = canvas->CanvasToScreen({r.x, r.y}, screen);
      const kb::Vector2 hi = canvas->CanvasToScreen({r.x + r.width, r.y + r.height}, screen);
      // The swipe counts its rectangle from the top of the screen.
      swipe->SetMouseRect({lo.x, screen.y - hi.y, hi.x - lo.x, hi.y - lo.y});
      const float scale = cards._ScrollViewContent ? ScaleOf(*cards._ScrollViewContent->gameObject()) : 1.f;
      const float stepPixels = std::fabs(LevelUnlockSystem::StripOffsetFor(1)) * scale * canvas->ScaleFactor(screen);
      // One card step under the finger is one page: the card follows the finger exactly.
      if (stepPixels > 0) {
        swipe->partWidth = stepPixels;
        swipe->partFactor = 1.f / stepPixels;
      }
    }
  }
}

bool LevelStrip::Dragging() const {
  if (swipe->mouseStartArea != 1) return false;
  const kb::Vector3 moved = swipe->tPos - swipe->mStartPos;
  return moved.x * moved.x + moved.y * moved.y >= kDragDistanceSq;
}

void LevelStrip::HoldPressesWhileDragging() {
  if (Dragging()) {
    if (!holdingPresses_ && PageTakesPresses()) {
      StaticVAriables::mMenuState = eMENU_STATE::None;
      holdingPresses_ = true;
    }
  } else if (holdingPresses_) {
    if (StaticVAriables::mMenuState == eMENU_STATE::None) StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
    holdingPresses_ = false;
  }
}

void LevelStrip::ReadKeys(LevelUnlockSystem& cards) {
  if (!PageTakesPresses()) return;
  const float wheel = kb::Input::GetAxis("Mouse ScrollWheel");
  if (AnyKeyDown({"Right", "D", "Gamepad DPadRight"}) || wheel < 0)
    cards.NextBtnClicked();
  else if (AnyKeyDown({"Left", "A", "Gamepad DPadLeft"}) || wheel > 0)
    cards.PrevBtnClicked();
  else if (AnyKeyDown({"Return", "Gamepad A"})) {
    // As a press on the card shown: a locked card takes none.
    const int shown = cards.index;
    if (shown >= 0 && shown < static_cast<int>(cards.NewLevels.size()))
      if (kb::GameObject* card = cards.NewLevels[static_cast<size_t>(shown)])
        if (auto* button = card->GetComponent<kb::Button>()) button->Press();
  }
}

void LevelStrip::FollowPaging(LevelUnlockSystem& cards) {
  if (cards.index != lastIndex_) {
    // Next, Prev or a key paged: the strip glides after the card.
    swipe->currentValue = cards.index;
  } else if (swipe->currentValue != cards.index) {
    if (!PageTakesPresses()) {
      swipe->currentValue = cards.index;
    } else {
      const int target = swipe->currentValue;
      for (int before = -1; cards.index < target && cards.index != before;) {
        before = cards.index;
        cards.NextBtnClicked();
      }
      for (int before = -1; cards.index > target && cards.index != before;) {
        before = cards.index;
        cards.PrevBtnClicked();
      }
    }
  }
  lastIndex_ = cards.index;
}

void LevelStrip::PlaceStrip(LevelUnlockSystem& cards) {
  kb::RectTransform* strip = cards._ScrollViewContent;
  if (!strip) return;
  const kb::Vector2 at = strip->anchoredPosition();
  strip->SetAnchoredPosition({LevelUnlockSystem::StripOffsetFor(1) * swipe->smoothValue, at.y});
}

void LevelStrip::MarkPlates() {
  for (size_t i = 0; i < plates.size(); ++i) {
    if (!plates[i]) continue;
    if (kb::GameObject* lock = plates[i]->FindChild("Lock"))
      lock->SetActive(!LevelButtonhandler::IsOpen(static_cast<int>(i) + 1));
  }
}

void LevelStrip::ShowCard(int level) {
  if (!PageTakesPresses() || !swipe || !ready_) return;
  swipe->currentValue = std::clamp(level - 1, 0, swipe->maxValue);
}

KB_REGISTER_COMPONENT(LevelStrip) {
  r.Field("swipe", &LevelStrip::swipe)
      .Field("area", &LevelStrip::area)
      .Field("plates", &LevelStrip::plates)
      .Operation("ShowCard", &LevelStrip::ShowCard);
}
