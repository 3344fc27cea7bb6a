/*
 * Runs the car showroom: it moves one display object at a time onto the turntable, decides which
 * buttons the shown car gets, and hands the chosen car to the level page. Each change of car goes
 * through BrowseTo, which starts the two car moves, hides the buttons and schedules CheckCarBtns
 * and EnableNextAndPrevBtns to bring them back. Ownership lives in the stored settings;
 * vehicleBoughtString is a copy of it, so a path that grants a car must read it again before
 * refreshing the buttons. Walking mode uses the same display, and its climb-in sequence ends in
 * the same LoadLevelPage as the select button.
 */
#include "menus/CarSelection_New.h"

#include <algorithm>

#include "adframework/AdManager.h"
#include "camera/SwipeControl.h"
#include "menus/ShowroomCarInfo.h"
#include "menus/ShowroomWalker.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {

const char* const kVehicleBought = "vehicleBought";
const char* const kTotalCoins = "TotalCoins";
// Length of the stored ownership string, so car 29 is the last one that can be recorded as owned.
// GrantCar ignores higher indices.
constexpr int kOwnershipPlaces = 30;
// The display rule tells cars 0 to 25 apart; above them an unowned car changes no button.
constexpr int kLastRuledCar = 25;
// Counted from the start of a change: the old car moves out from 0 to 0.5 s, the new one moves in
// from 0.6 to 1.1 s, and the buttons return at 0.8 s. The buttons therefore come back while the
// new car is still sliding, which is why both move functions cancel a running move first.
constexpr float kBrowseLockout = 0.8f;
constexpr float kMoveTime = 0.5f;
constexpr float kArriveDelay = 0.6f;
constexpr float kShareDelay = 2;
// A drag of this share of the screen's width browses one car.
constexpr float kSwipeWidthShare = 0.3f;

// The unlock offers and the car each belongs to: the car whose display, once owned, hides the
// offer's button (the 2nd and the 4th car are the share unlocks, cars 2 and 4 to 7 the video
// unlocks). A share has no counter.
struct Unlock {
  const char* button;
  const char* counterKey;
  int start;
  const char* flagKey;
  int car;
};
// The row order is part of the contract: kShare2nd, kShare4th and the switches in UnlockButton,
// UnlockLabel and UnlockCounter all address rows by position. Cars are counted from zero, and the
// number in a button's name need not match its car or its video count: the first row asks for 5
// videos and opens car 2.
constexpr Unlock kUnlocks[] = {
    {"WatchVideo_3Btn", "Watch3VideosCount", 5, "WatchVideo_3", 2},
    {"WatchVideo_5Btn", "Watch5VideosCount", 5, "WatchVideo_5", 4},
    {"WatchVideo_7Btn", "Watch7VideosCount", 7, "WatchVideo_7", 5},
    {"WatchVideo_9Btn", "Watch9VideosCount", 9, "WatchVideo_9", 6},
    {"WatchVideo_13Btn", "Watch13VideosCount", 13, "WatchVideo_13", 7},
    {"ShareToUnlock_2ndCarBtn", nullptr, 0, "ShareToUnlock_2ndCar", 1},
    {"ShareToUnlock_4thCarBtn", nullptr, 0, "ShareToUnlock_4thCar", 3},
};
constexpr int kUnlockCount = static_cast<int>(std::size(kUnlocks));
constexpr int kShare2nd = 5;
constexpr int kShare4th = 6;

// Gives the kUnlocks row for a button name, or -1 for a name that is no offer. The share rows
// match as well, so a caller that wants only video offers must deal with those names first.
int UnlockNamed(const std::string& name) {
  for (int u = 0; u < kUnlockCount; ++u)
    if (name == kUnlocks[u].button) return u;
  return -1;
}

void Show(kb::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// Tests the whole hierarchy, so a button under a hidden parent counts as not shown, and so does a
// missing one. Key and swipe browsing use this on the arrows as their permission to act.
bool Shown(const kb::GameObject* g) { return g && g->activeInHierarchy(); }

// The ownership string as stored, made 30 places of "0" and "1" if it is not (a damaged or
// edited store): owned places are kept, anything else reads as not owned.
std::string StoredOwnership() {
  std::string s = kb::Prefs::GetString(kVehicleBought, "");
  bool sound = s.size() == kOwnershipPlaces;
  // Bad characters are replaced in place so that later cars keep their positions: "1x1" becomes
  // "101" and is then padded with 27 zeros.
  for (char& c : s)
    if (c != '0' && c != '1') {
      c = '0';
      sound = false;
    }
  if (!sound) {
    // An empty string just means nothing has been stored yet, so it is filled with zeros without
    // an error.
    if (!s.empty()) kb::Log::Error("CarSelection_New: stored \"vehicleBought\" is not 30 places of 0 and 1; the cars it marks count as owned");
    s.resize(kOwnershipPlaces, '0');
  }
  // The repaired string is only returned. It reaches the store when GrantCar next writes it.
  return s;
}

}  // namespace

// ---- stored progress ----------------------------------------------------------------------

void CarSelection_New::UpdateCoins(int amount) {
  kb::Prefs::SetInt(kTotalCoins, kb::Prefs::GetInt(kTotalCoins, 0) + amount);
}

// An index outside the string reads as not owned. Car 0 gets no special treatment here; callers
// that accept the free first car test for it themselves.
bool CarSelection_New::IsOwned(const std::string& vehicleBought, int i) {
  return i >= 0 && static_cast<size_t>(i) < vehicleBought.size() && vehicleBought[static_cast<size_t>(i)] == '1';
}

// Starts from the stored string, not from a page's copy, so it works with no page open and keeps
// the other cars' places. An open page has to reload vehicleBoughtString afterwards.
void CarSelection_New::GrantCar(int i) {
  if (i < 0 || i >= kOwnershipPlaces) return;
  std::string s = StoredOwnership();
  s[static_cast<size_t>(i)] = '1';
  kb::Prefs::SetString(kVehicleBought, s);
}

void CarSelection_New::CountVideoWatched(int unlock) {
  // Share rows have no counter key and are turned away here, before the key is used.
  if (unlock < 0 || unlock >= kUnlockCount || !kUnlocks[unlock].counterKey) return;
  const Unlock& u = kUnlocks[unlock];
  // A counter the menu never seeded starts where the menu would have put it.
  const int left = kb::Prefs::GetInt(u.counterKey, u.start) - 1;
  kb::Prefs::SetInt(u.counterKey, left);
  // Only the step that lands exactly on zero grants the car. With a start of 5, the first video
  // stores 4 and the fifth stores 0 and grants; a further video would store -1 and grant nothing
  // more.
  if (left != 0) return;
  GrantCar(u.car);
  kb::Prefs::SetInt(u.flagKey, 1);
}

// ---- lifecycle ----------------------------------------------------------------------------

void CarSelection_New::Awake() {
  if (!kb::Prefs::HasKey(ShowHandHelp)) kb::Prefs::SetInt(ShowHandHelp, 0);
  if (!kb::Prefs::HasKey(LatestCarUnlocked)) kb::Prefs::SetInt(LatestCarUnlocked, 0);
}

void CarSelection_New::Start() {
  // Delayed callbacks compare this slot with the page they were started from, to tell whether that
  // page is still the current one.
  _instance = this;
  kb::Time::SetTimeScale(1);
  if (carArray.empty()) {
    kb::Log::Error("CarSelection_New: the showroom has no cars");
    return;
  }

  // BuyVehicle writes this key, so the showroom opens on the car bought last. The index is checked
  // against the layout because a stored value may not fit the present number of cars.
  carIndex = kb::Prefs::GetInt(LatestCarUnlocked, 0);
  if (carIndex < 0 || carIndex >= CarCount()) {
    kb::Log::Error("CarSelection_New: stored \"LatestCarUnlocked\" ", carIndex, " names no car; showing car 0");
    carIndex = 0;
  }
  for (kb::GameObject* car : carArray) Show(car, false);
  if (carIndex != 0) {
    // Any car but the first arrives with the same delayed slide as in browsing, while car 0 is put
    // in its parking spot at once. Car 0 as the opening car is simply placed on the turntable,
    // height included.
    SendToDisplay(carIndex, kArriveDelay, kMoveTime);
    SendToParking(0, 0);
    Show(PrevBtn, true);
  } else if (kb::GameObject* first = carArray[0]) {
    first->transform().SetLocalPosition({kDisplayX, kDisplayY, kDisplayZ});
    Show(first, true);
    Show(PrevBtn, false);
  }
  displayed_ = carIndex;
  // Must be read before SetWalking below, because that call reaches ShowAffordable, which may
  // overwrite the image with the dimmed colour.
  if (auto* image = buyBtn ? buyBtn->GetComponent<kb::Image>() : nullptr) buyColour_ = image->color;

  ShowCoins();
  // Has to be loaded before SetWalking refreshes the buttons and badges, since they are decided
  // from this copy.
  vehicleBoughtString = StoredOwnership();
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1, 0);

  for (int u = 0; u < kUnlockCount; ++u) {
    if (!kUnlocks[u].counterKey) continue;
    UnlockCounter(u) = kb::Prefs::GetInt(kUnlocks[u].counterKey, kUnlocks[u].start);
    // A return visit shows the videos still to watch, not the layout's first count.
    if (kb::Text* label = UnlockLabel(u)) label->text = std::to_string(UnlockCounter(u));
  }

  // Once dismissed, the hint stays away on later visits too.
  handHint_ = HandImg && HandImg->activeSelf() && kb::Prefs::GetInt(ShowHandHelp, 0) != 1;
  // The page opens showing what applies to the car it opens on.
  SetWalking(false);

  if (swipeControl) {
    // The control's range is in car indices, so 8 cars give a maximum of 7. Range, start value and
    // screen area are all filled in before Setup is called.
    swipeControl->clickEdgeToSwitch = false;
    swipeControl->maxValue = CarCount() - 1;
    swipeControl->startValue = swipeControl->currentValue = carIndex;
    FitSwipeArea();
    swipeControl->Setup();
  }
}

void CarSelection_New::Update() { FollowKeys(); }

// After the frame's updates, so a swipe released this frame browses this frame.
void CarSelection_New::LateUpdate() { FollowSwipe(); }

// ---- browsing -----------------------------------------------------------------------------

void CarSelection_New::NextBtnClicked() {
  // Past the last car there is nothing to show, so the index stays on it.
  if (carIndex + 1 >= CarCount()) return;
  BrowseTo(carIndex + 1);
}

// The index is static and outlives the page, so it is capped before stepping back: index 9 with 5
// cars goes to car 4.
void CarSelection_New::PrevBtnClicked() {
  if (carIndex <= 0) return;
  BrowseTo(std::min(carIndex, CarCount()) - 1);
}

// Brings a car to the turntable and sends the present one away. If the car is already the
// displayed one it is not parked, but its move and the button lockout still run.
void CarSelection_New::BrowseTo(int car) {
  if (car < 0 || car >= CarCount()) return;
  if (displayed_ >= 0 && displayed_ != car) SendToParking(displayed_, kMoveTime);
  // Set at once, before the car arrives, so the delayed CheckCarBtns speaks for the new car.
  carIndex = car;
  SendToDisplay(car, kArriveDelay, kMoveTime);
  displayed_ = car;

  // The new car's price and buttons come with it; until then no button speaks for it.
  HideCarButtons();
  Invoke(&CarSelection_New::CheckCarBtns, kBrowseLockout);
  // Hiding both arrows also locks out keys and swipes until the delayed step, because those look
  // at the arrows' visibility.
  Show(NextBtn, false);
  Show(PrevBtn, false);
  Invoke(&CarSelection_New::EnableNextAndPrevBtns, kBrowseLockout);
}

// Moves a car to the parking spot at its own height and hides it on arrival. A time of zero or
// less does both immediately, with no tween.
void CarSelection_New::SendToParking(int car, float time) {
  kb::GameObject* g = car >= 0 && car < CarCount() ? carArray[static_cast<size_t>(car)] : nullptr;
  if (!g) return;
  // The car may still be sliding in when the player browses on; the old move is dropped so that
  // two moves do not pull at one car.
  kb::Tween::Cancel(g);
  const kb::Vector3 to{kParkingX, g->transform().localPosition().y, kParkingZ};
  if (time <= 0) {
    g->transform().SetLocalPosition(to);
    g->SetActive(false);
    return;
  }
  // Parked cars wait out of sight behind the garage door, all on the one spot.
  kb::Tween::MoveLocal(g, to, time).SetEase(kb::Ease::InOutQuad).SetOnComplete([g] { g->SetActive(false); });
}

// Slides a car onto the turntable after a delay. The car stays hidden while it waits, and the
// first update of the move makes it visible, so it does not appear at the parking spot while the
// other car is leaving.
void CarSelection_New::SendToDisplay(int car, float delay, float time) {
  kb::GameObject* g = car >= 0 && car < CarCount() ? carArray[static_cast<size_t>(car)] : nullptr;
  if (!g) return;
  kb::Tween::Cancel(g);
  const kb::Vector3 to{kDisplayX, g->transform().localPosition().y, kDisplayZ};
  kb::Tween::MoveLocal(g, to, time)
      .SetDelay(delay)
      .SetEase(kb::Ease::InOutQuad)
      .SetOnUpdate([g](float) {
        if (!g->activeSelf()) g->SetActive(true);
      })
      .SetOnComplete([g] { g->SetActive(true); });
}

void CarSelection_New::CheckCarBtns() {
  ShowPrice();
  CarUnlockCheck(carIndex);
  if (carInfo) carInfo->Show(carIndex);
}

// Shows both arrows, then takes away the one that would lead past either end. With a single car
// both end up hidden.
void CarSelection_New::EnableNextAndPrevBtns() {
  Show(NextBtn, true);
  Show(PrevBtn, true);
  if (carIndex == 0) Show(PrevBtn, false);
  if (carIndex + 1 >= CarCount()) Show(NextBtn, false);
}

void CarSelection_New::ShowPrice() {
  // A car without a price entry returns before the badges are touched, so the previous car's price
  // and badge would stay. CarPrice needs an entry for each car in the layout.
  if (carIndex < 0 || carIndex >= static_cast<int>(CarPrice.size())) return;
  if (CarPriceText) CarPriceText->text = std::to_string(CarPrice[static_cast<size_t>(carIndex)]);
  const bool owned = IsOwned(vehicleBoughtString, carIndex) || carIndex == 0;
  Show(ownedBadge, owned);
  Show(lockedBadge, !owned);
}

void CarSelection_New::ShowCoins() {
  if (coinsText) coinsText->text = std::to_string(kb::Prefs::GetInt(kTotalCoins, 0));
}

// The swipe reads screen pixels: its area follows the layout's through window size changes.
void CarSelection_New::FitSwipeArea() {
  const kb::Vector2 screen = kb::Input::screenSize();
  // On a screen 1000 pixels wide, a drag of 300 pixels is one car, and partFactor becomes 1/300.
  swipeControl->partWidth = screen.x * kSwipeWidthShare;
  swipeControl->partFactor = 1 / swipeControl->partWidth;
  auto* canvas = swipeArea ? swipeArea->GetComponentInParent<kb::Canvas>() : nullptr;
  if (!canvas) return;
  const kb::Rect area = kb::RectTransform::ScaledCanvasRectOf(*swipeArea);
  const kb::Vector2 low = canvas->CanvasToScreen({area.x, area.y}, screen);
  const kb::Vector2 high = canvas->CanvasToScreen({area.x + area.width, area.y + area.height}, screen);
  // The vertical axis is flipped here: the rectangle starts at the distance from the screen's
  // height down to the area's upper edge. On a screen 800 high, an area from 100 to 500 gives y =
  // 300 and height 400.
  swipeControl->mouseRect = {low.x, screen.y - high.y, high.x - low.x, high.y - low.y};
}

// Turns the swipe control's value into at most one step per frame, whatever the size of the jump,
// by calling the same methods as the arrow buttons.
void CarSelection_New::FollowSwipe() {
  if (!swipeControl) return;
  swipeControl->controlEnabled = !walking;
  if (walking) {
    // The walk shows cars too: the swipe takes up from the car shown when the walk ends.
    swipeControl->currentValue = carIndex;
    swipeControl->smoothValue = static_cast<float>(carIndex);
    return;
  }
  FitSwipeArea();
  // One car per swipe, and none while a change is under way.
  if (swipeControl->currentValue > carIndex && Shown(NextBtn))
    NextBtnClicked();
  else if (swipeControl->currentValue < carIndex && Shown(PrevBtn))
    PrevBtnClicked();
  // Puts the control back on the shown car, which discards a swipe made during a change. After a
  // button or key press the control lags behind carIndex for a moment; that does not read as a
  // swipe back, because BrowseTo has hidden the arrows by then.
  swipeControl->currentValue = carIndex;
}

// Keys act only while the matching arrow is shown, so they obey the same ends and lockout. If both
// directions go down in one frame, next wins.
void CarSelection_New::FollowKeys() {
  if (walking) return;
  if ((kb::Input::GetKeyDown("Right") || kb::Input::GetKeyDown("D")) && Shown(NextBtn))
    NextBtnClicked();
  else if ((kb::Input::GetKeyDown("Left") || kb::Input::GetKeyDown("A")) && Shown(PrevBtn))
    PrevBtnClicked();
}

// ---- buttons ------------------------------------------------------------------------------

bool CarSelection_New::CarUnlockCheck(int i) {
  // The return value reports the stored ownership alone, so car 0 can be selectable while this
  // returns false.
  const bool owned = IsOwned(vehicleBoughtString, i);
  const bool selectable = owned || i == 0;
  // The climb-in button needs all three: walking mode, the character standing at this very car,
  // and a car the player may drive.
  Show(GetIntoCarBtn, walking && walkedCar == i && selectable);
  if (i > kLastRuledCar) {
    if (owned) {
      Show(selectBtn, true);
      Show(buyBtn, false);
    }
    return owned;
  }
  // Offers are cleared first and then shown only for this car, so none is left over from the car
  // before.
  for (int u = 0; u < kUnlockCount; ++u) Show(UnlockButton(u), false);
  Show(selectBtn, selectable);
  Show(buyBtn, !selectable);
  if (!selectable) {
    ShowUnlockButtons(i);
    ShowAffordable(i);
  }
  return owned;
}

// Coins equal to the price are enough. When they fall short only the colour changes, keeping the
// alpha; the refusal itself happens in BuyVehicle.
void CarSelection_New::ShowAffordable(int i) {
  auto* image = buyBtn ? buyBtn->GetComponent<kb::Image>() : nullptr;
  if (!image || i < 0 || i >= static_cast<int>(CarPrice.size())) return;
  const bool enough = kb::Prefs::GetInt(kTotalCoins, 0) >= CarPrice[static_cast<size_t>(i)];
  image->color = enough ? buyColour_ : kb::Color{0.42f, 0.46f, 0.52f, buyColour_.a};
}

void CarSelection_New::ShowUnlockButtons(int ownerCar) {
  for (int u = 0; u < kUnlockCount; ++u)
    if (kUnlocks[u].car == ownerCar) Show(UnlockButton(u), true);
}

void CarSelection_New::HideCarButtons() {
  Show(selectBtn, false);
  Show(buyBtn, false);
  Show(GetIntoCarBtn, false);
  for (int u = 0; u < kUnlockCount; ++u) Show(UnlockButton(u), false);
}

void CarSelection_New::OnButtonClick(const std::string& BtnName) {
  if (BtnName == "BackBtn") {
    kb::SceneManager::LoadScene("MenuScene");
  } else if (BtnName == "MoreGamesBtn") {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
  } else if (BtnName == "SelectBtn") {
    // Only a car the player may drive leaves the showroom.
    if (carIndex >= 0 && carIndex < CarCount() && (carIndex == 0 || IsOwned(vehicleBoughtString, carIndex)))
      LoadLevelPage(carIndex);
  } else if (BtnName == "BuyBtn") {
    BuyVehicle();
  } else if (BtnName == "ShareToUnlock_2ndCarBtn") {
    Invoke(&CarSelection_New::ShareToUnlock_2ndCarSuccessEvent, kShareDelay);
  } else if (BtnName == "ShareToUnlock_4thCarBtn") {
    Invoke(&CarSelection_New::ShareToUnlock_4thCarSuccessEvent, kShareDelay);
  } else if (BtnName == "WalkBtn") {
    SetWalking(true);
  } else if (BtnName == "ShowroomBtn") {
    SetWalking(false);
  } else if (int unlock = UnlockNamed(BtnName); unlock >= 0) {
    // The two share names are handled above, so the row reaching this call is a video row with a
    // counter key.
    OnVideoClicked(unlock);
  }
}

// Buys the displayed car. The checks for a valid index, a price, ownership and coins all come
// before the first write, so a refused purchase changes nothing.
void CarSelection_New::BuyVehicle() {
  if (carIndex < 0 || carIndex >= CarCount() || carIndex >= static_cast<int>(CarPrice.size())) return;
  if (IsOwned(vehicleBoughtString, carIndex)) return;
  const int price = CarPrice[static_cast<size_t>(carIndex)];
  const int coins = kb::Prefs::GetInt(kTotalCoins, 0);
  if (coins < price) return;
  GrantCar(carIndex);
  latestCarUnlockedIndex = carIndex;
  // Makes the next visit open on this car. The video and share unlocks do not write this key.
  kb::Prefs::SetInt(LatestCarUnlocked, carIndex);
  vehicleBoughtString = StoredOwnership();
  // With 1200 coins and a price of 1000, 200 are stored. The button and label refreshes follow
  // because they read the new balance and ownership from what was just written.
  kb::Prefs::SetInt(kTotalCoins, coins - price);
  CarUnlockCheck(carIndex);
  ShowPrice();
  ShowCoins();
}

void CarSelection_New::OnVideoClicked(int unlock) {
  AdManager* manager = AdManager::instance.get();
  if (!manager) {
    kb::Log::Warning("CarSelection_New: no framework manager, so no video to unlock with");
    return;
  }
  // The reward may come after the player has left: the count is stored either way, and the
  // page shows it only while this very page still runs.
  CarSelection_New* self = this;
  // The page pointer is captured only to be compared with the current instance, and is not
  // followed until that comparison has passed. The counting before it is static and needs no page.
  manager->ShowRewardVideoWithCallback([self, unlock](bool rewarded) {
    if (!rewarded) return;
    CountVideoWatched(unlock);
    if (_instance.get() != self) return;
    // Read back from the store because CountVideoWatched returns nothing; the page's counter and
    // label then follow the stored value.
    const int left = kb::Prefs::GetInt(kUnlocks[unlock].counterKey, 0);
    self->UnlockCounter(unlock) = left;
    if (kb::Text* label = self->UnlockLabel(unlock)) label->text = std::to_string(left);
    if (left == 0) {
      self->vehicleBoughtString = StoredOwnership();
      // Refreshes for the car on display now, which may differ from the one unlocked if the player
      // browsed on during the video.
      self->CarUnlockCheck(carIndex);
      self->ShowPrice();
    }
  });
}

void CarSelection_New::ShareToUnlock_2ndCarSuccessEvent() { AfterShareUnlock(kShare2nd, ShareToUnlockBtn_2ndCar); }
void CarSelection_New::ShareToUnlock_4thCarSuccessEvent() { AfterShareUnlock(kShare4th, ShareToUnlockBtn_4thCar); }

// Runs after the share delay, by which time another car may be on display. The grant goes to the
// row's own car, while the button and badge refresh uses carIndex.
void CarSelection_New::AfterShareUnlock(int unlock, kb::GameObject* button) {
  GrantCar(kUnlocks[unlock].car);
  kb::Prefs::SetInt(kUnlocks[unlock].flagKey, 1);
  vehicleBoughtString = StoredOwnership();
  Show(button, false);
  // The car is owned now: no coins are asked for it any more.
  CarUnlockCheck(carIndex);
  ShowPrice();
}

void CarSelection_New::DisableHandImage() {
  handHint_ = false;
  Show(HandImg, false);
  kb::Prefs::SetInt(ShowHandHelp, 1);
}

kb::GameObject* CarSelection_New::UnlockButton(int unlock) const {
  switch (unlock) {
    case 0: return WatchVideoBtn_3;
    case 1: return WatchVideoBtn_5;
    case 2: return WatchVideoBtn_7;
    case 3: return WatchVideoBtn_9;
    case 4: return WatchVideoBtn_13;
    case kShare2nd: return ShareToUnlockBtn_2ndCar;
    case kShare4th: return ShareToUnlockBtn_4thCar;
    default: return nullptr;
  }
}

kb::Text* CarSelection_New::UnlockLabel(int unlock) const {
  switch (unlock) {
    case 0: return Watch3VideosText;
    case 1: return Watch5VideosText;
    case 2: return Watch7VideosText;
    case 3: return Watch9VideosText;
    case 4: return Watch13VideosText;
    default: return nullptr;
  }
}

// Returns a reference so that callers can assign through it. It must always name some counter, so
// any row outside 1 to 4 lands on the first one; pass only video rows, 0 to 4.
int& CarSelection_New::UnlockCounter(int unlock) {
  switch (unlock) {
    case 1: return Watch5VideosCount;
    case 2: return Watch7VideosCount;
    case 3: return Watch9VideosCount;
    case 4: return Watch13VideosCount;
    default: return Watch3VideosCount;
  }
}

void CarSelection_New::LoadLevelPage(int car) {
  // The index is static so that it survives the scene change, and it is set before the load
  // begins.
  StaticVAriables::_icurrentCar = car;
  kb::SceneManager::LoadScene("LevelSelection");
}

// ---- walking selection --------------------------------------------------------------------

void CarSelection_New::SetWalking(bool on) {
  // Both are set before any object is shown or hidden. Putting the character away can report that
  // it left a car's trigger, and WalkedAway ignores that only if walking is already false.
  walking = on;
  walkedCar = -1;
  Show(showroomCamera, !on);
  Show(browseControls, !on);
  Show(walkControls, on);
  Show(myCharacter, on);
  Show(myCharacterCamera, on);
  Show(HandImg, !on && handHint_);
  if (on) {
    // A browse just before the switch still has its button refresh pending, which would bring the
    // select and buy buttons back during the walk.
    CancelInvoke(&CarSelection_New::CheckCarBtns);
    HideCarButtons();
  } else {
    CheckCarBtns();
    EnableNextAndPrevBtns();
  }
}

// Makes the car the character stands at the displayed one too, so price and buttons are about it.
// Further triggers are ignored once the character is climbing in.
void CarSelection_New::WalkedUpTo(int n) {
  const int car = n;
  if (!walking || climbingInto_ >= 0 || car < 0 || car >= CarCount()) return;
  // Set before the delayed CheckCarBtns runs, since the climb-in button appears only if walkedCar
  // matches the car being checked.
  walkedCar = car;
  if (displayed_ != car) {
    BrowseTo(car);
    return;
  }
  // The car is already on display, so nothing has to move; the buttons still go through the same
  // hide and delay as after a browse.
  HideCarButtons();
  Invoke(&CarSelection_New::CheckCarBtns, kBrowseLockout);
}

void CarSelection_New::WalkedAway() {
  // Climbing in takes the character into the car, out of its trigger: that is no walk away;
  // nor is the character being put away when the player goes back to the display.
  if (climbingInto_ >= 0 || !walking) return;
  walkedCar = -1;
  // Without this, leaving within 0.8 s of arriving would let the pending refresh show the car's
  // buttons after the character had gone.
  CancelInvoke(&CarSelection_New::CheckCarBtns);
  HideCarButtons();
}

// Checks everything it needs first, then places the character, switches cameras and schedules the
// climb: the animation at 1 s, the door opening at 2.1 s and closing at 2.8 s. The level loads
// when the door has shut, at about 4.05 s.
void CarSelection_New::GetIntoCarBtnClicked() {
  ShowroomWalker* walker = ShowroomWalker::Instance.get();
  kb::Collider* trigger = walker ? walker->carTrigger : nullptr;
  if (!trigger || !myCharacter || walkedCar < 0) return;
  if (walkedCar != 0 && !IsOwned(vehicleBoughtString, walkedCar)) return;
  kb::GameObject* group = trigger->gameObject();
  kb::GameObject* stand = group->FindChild("CharacterPosToGetintoCar");
  // Body and camera are found by position, as the second and third child of the trigger's group,
  // so the order of children in the layout matters. The stand and the door are found by name.
  const auto& children = group->children();
  kb::GameObject* body = children.size() > 2 ? children[1].get() : nullptr;
  kb::GameObject* camera = children.size() > 2 ? children[2].get() : nullptr;
  kb::GameObject* door = body ? body->FindChild("CarDoor") : nullptr;
  if (!stand || !camera || !door) {
    kb::Log::Error("CarSelection_New: the car group \"", group->Path(), "\" lacks its stand, body, door or camera");
    return;
  }

  // Set before the character is moved, because the move takes it out of the trigger and WalkedAway
  // must already see that this is a climb.
  climbingInto_ = walkedCar;
  Show(GetIntoCarBtn, false);
  Show(walkControls, false);
  // The controller is switched off before the character is placed, so that it does not go on
  // moving it away from the stand.
  if (auto* walk = myCharacter->GetComponent<kb::CharacterController>()) walk->SetEnabled(false);
  myCharacter->transform().SetPosition(stand->transform().position());
  myCharacter->transform().SetRotation(stand->transform().rotation());
  Show(myCharacterCamera, false);
  myCarCamera = camera;
  myCarCamera->SetActive(true);
  if (auto* cam = myCarCamera->GetComponent<kb::Camera>()) cam->SetEnabled(true);
  myCarDoor = door;
  Invoke(&CarSelection_New::OpenDoorAnim, 1);
  Invoke(&CarSelection_New::OpenCarDoors, 2.1f);
  Invoke(&CarSelection_New::CloseDoorAnim, 2.8f);
}

void CarSelection_New::OpenDoorAnim() {
  if (auto* animator = myCharacter ? myCharacter->GetComponent<kb::Animator>() : nullptr)
    animator->SetTrigger("EnterIntoCar");
}

void CarSelection_New::OpenCarDoors() {
  if (!myCarDoor) return;
  // The opening would take 4.2 s but gets only about 0.7 s before CloseDoorAnim cancels it. The
  // reference is kept for that cancel.
  doorOpening_ = kb::Tween::Rotate(myCarDoor, {0, 45, 0}, 4.2f).SetEase(kb::Ease::OutExpo);
}

void CarSelection_New::CloseDoorAnim() {
  if (!myCarDoor) return;
  // The door swings shut from wherever it has opened to.
  doorOpening_.Cancel();
  // The character slides to a point 0.2 above the door's parent in 0.45 s, just inside the 0.5 s
  // wait before the door starts to close.
  if (myCharacter)
    kb::Tween::Move(myCharacter, myCarDoor->transform().parent()->position() + kb::Vector3{0, 0.2f, 0}, 0.45f);
  CarSelection_New* self = this;
  kb::Tween::Rotate(myCarDoor, {0, 0, 0}, 0.75f).SetDelay(0.5f).SetOnComplete([self] {
    if (_instance.get() == self) self->EnableStartDriveBtn();
  });
}

// Despite its name it enables no button: it hides the character and starts the drive in the car
// climbed into. The check covers a call by name when no climb is under way.
void CarSelection_New::EnableStartDriveBtn() {
  if (climbingInto_ < 0) return;
  Show(myCharacter, false);
  LoadLevelPage(climbingInto_);
}

// ---- registration -------------------------------------------------------------------------

KB_REGISTER_COMPONENT(CarSelection_New) {
  // The strings are the names by which layouts and named calls reach these members, so renaming a
  // C++ member must leave its string alone. The private state, such as displayed_ and
  // climbingInto_, is not registered.
  r.Field("carArray", &CarSelection_New::carArray)
      .Field("CarPrice", &CarSelection_New::CarPrice)
      .Field("buyBtn", &CarSelection_New::buyBtn)
      .Field("selectBtn", &CarSelection_New::selectBtn)
      .Field("NextBtn", &CarSelection_New::NextBtn)
      .Field("PrevBtn", &CarSelection_New::PrevBtn)
      .Field("CarPriceText", &CarSelection_New::CarPriceText)
      .Field("coinsText", &CarSelection_New::coinsText)
      .Field("WatchVideoBtn_3", &CarSelection_New::WatchVideoBtn_3)
      .Field("WatchVideoBtn_5", &CarSelection_New::WatchVideoBtn_5)
      .Field("WatchVideoBtn_7", &CarSelection_New::WatchVideoBtn_7)
      .Field("WatchVideoBtn_9", &CarSelection_New::WatchVideoBtn_9)
      .Field("WatchVideoBtn_13", &CarSelection_New::WatchVideoBtn_13)
      .Field("Watch3VideosText", &CarSelection_New::Watch3VideosText)
      .Field("Watch5VideosText", &CarSelection_New::Watch5VideosText)
      .Field("Watch7VideosText", &CarSelection_New::Watch7VideosText)
      .Field("Watch9VideosText", &CarSelection_New::Watch9VideosText)
      .Field("Watch13VideosText", &CarSelection_New::Watch13VideosText)
      .Field("ShareToUnlockBtn_2ndCar", &CarSelection_New::ShareToUnlockBtn_2ndCar)
      .Field("ShareToUnlockBtn_4thCar", &CarSelection_New::ShareToUnlockBtn_4thCar)
      .Field("HandImg", &CarSelection_New::HandImg)
      .Field("GetIntoCarBtn", &CarSelection_New::GetIntoCarBtn)
      .Field("myCharacter", &CarSelection_New::myCharacter)
      .Field("myCharacterCamera", &CarSelection_New::myCharacterCamera)
      .Field("ownedBadge", &CarSelection_New::ownedBadge)
      .Field("lockedBadge", &CarSelection_New::lockedBadge)
      .Field("showroomCamera", &CarSelection_New::showroomCamera)
      .Field("browseControls", &CarSelection_New::browseControls)
      .Field("walkControls", &CarSelection_New::walkControls)
      .Field("carInfo", &CarSelection_New::carInfo)
      .Field("swipeControl", &CarSelection_New::swipeControl)
      .Field("swipeArea", &CarSelection_New::swipeArea)
      .Field("vehicleBoughtString", &CarSelection_New::vehicleBoughtString)
      .Field("latestCarUnlockedIndex", &CarSelection_New::latestCarUnlockedIndex)
      .Field("Watch3VideosCount", &CarSelection_New::Watch3VideosCount)
      .Field("Watch5VideosCount", &CarSelection_New::Watch5VideosCount)
      .Field("Watch7VideosCount", &CarSelection_New::Watch7VideosCount)
      .Field("Watch9VideosCount", &CarSelection_New::Watch9VideosCount)
      .Field("Watch13VideosCount", &CarSelection_New::Watch13VideosCount)
      .Field("myCarCamera", &CarSelection_New::myCarCamera)
      .Field("myCarDoor", &CarSelection_New::myCarDoor)
      .Field("walking", &CarSelection_New::walking)
      .Field("walkedCar", &CarSelection_New::walkedCar)
      .Operation("OnButtonClick", &CarSelection_New::OnButtonClick)
      .Operation("NextBtnClicked", &CarSelection_New::NextBtnClicked)
      .Operation("PrevBtnClicked", &CarSelection_New::PrevBtnClicked)
      .Operation("DisableHandImage", &CarSelection_New::DisableHandImage)
      .Operation("GetIntoCarBtnClicked", &CarSelection_New::GetIntoCarBtnClicked)
      .Operation("CheckCarBtns", &CarSelection_New::CheckCarBtns)
      .Operation("EnableNextAndPrevBtns", &CarSelection_New::EnableNextAndPrevBtns)
      .Operation("ShareToUnlock_2ndCarSuccessEvent", &CarSelection_New::ShareToUnlock_2ndCarSuccessEvent)
      .Operation("ShareToUnlock_4thCarSuccessEvent", &CarSelection_New::ShareToUnlock_4thCarSuccessEvent)
      .Operation("OpenCarDoors", &CarSelection_New::OpenCarDoors)
      .Operation("OpenDoorAnim", &CarSelection_New::OpenDoorAnim)
      .Operation("CloseDoorAnim", &CarSelection_New::CloseDoorAnim)
      .Operation("EnableStartDriveBtn", &CarSelection_New::EnableStartDriveBtn)
      .Operation("UpdateCoins", &CarSelection_New::UpdateCoins);
}

KB_REGISTER_STATICS(CarSelection_New) {
  // carIndex belongs to the class and not to one component, so it is registered here and not among
  // the fields above.
  kb::RegisterStaticField("CarSelection_New", "carIndex", &CarSelection_New::carIndex);
}
