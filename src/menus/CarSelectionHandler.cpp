/*
 * Runs the car page: browsing the row, showing what opens a closed car, and leaving for the level
 * page. MYcarNo is the browsed car and StaticVAriables::_icurrentCar the copy that the slide and
 * the turntable read, so a step changes MYcarNo, refreshes the buttons, copies the number and only
 * then calls Selectioncar. Locks, coins and video counters live in Prefs and are read back on use,
 * so a purchase, a share or a video writes the store first and then calls SetcarlockSysyetm to
 * redraw. A slide disables the arrows and stops the turning until a finished tween calls
 * ActiveButton.
 */
#include "menus/CarSelectionHandler.h"

#include <algorithm>

#include "adframework/AdManager.h"
#include "effects/MenuPopupAnimationEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameEnums.h"
#include "state/StaticVAriables.h"

namespace {
// Holds a number one above a car's index: 1 stands for car 0, and Setupcarcenter takes the 1 off
// again.
constexpr const char* kUnlockedCar = "UnlockedCar";
// The exact text that marks a car as open; any other stored text counts as closed. DefaultLock
// writes the same word for car 0, so the two must stay equal.
constexpr const char* kOpen = "Unlock";
constexpr float kShareDelay = 2;
// Seconds a slide lasts, and so how long the arrows stay disabled after a step.
constexpr float kCarMoveTime = 0.8f;
// Cars left of the one shown wait at -15 along the row, cars right of it at +15.
constexpr float kAside = 15;
// Degrees per frame, not per second: at 60 frames a second the shown car turns 30 degrees a
// second.
constexpr float kTurnPerFrame = -0.5f;
const kb::Vector3 kRestingTurn{0, 270, 0};

// What a fresh installation holds: only the first car is open. (The class-wide copy holds the
// values of the last store read, which need not be a fresh one's.)
std::string DefaultLock(int car) { return car == 0 ? "Unlock" : "Lock"; }

// Reads the store on each call, so a label filled after a purchase shows the reduced sum.
int Coins() { return kb::Prefs::GetInt(GameEnums::TotalCoinsEarned); }

std::string VideoLabel(int count) { return "Watch " + std::to_string(count) + " Videos to\nUnlock the Car"; }

void SetText(kb::Text* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void CarSelectionHandler::Awake() { Instance = this; }

// Clearing the slot is what makes late tween and video callbacks do nothing, as they compare it
// with their own pointer first. The test keeps a handler from clearing a slot that another one has
// since taken.
void CarSelectionHandler::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void CarSelectionHandler::Start() {
  SetText(totalcoins, std::to_string(Coins()));
  // A key already stored wins; a missing one gets its default, written to the store and to
  // carsunlock in one assignment. Later lock checks go through IsCarOpen, which reads the store
  // and not this copy.
  for (int k = 0; k < kCarKeys; ++k) {
    const std::string& key = UNLOCKALLCARS[static_cast<size_t>(k)];
    if (kb::Prefs::HasKey(key))
      carsunlock[static_cast<size_t>(k)] = kb::Prefs::GetString(key);
    else
      kb::Prefs::SetString(key, carsunlock[static_cast<size_t>(k)] = DefaultLock(k));
  }
  // Seeds only missing keys. A video counter that has run down to 0 still has its key, so the next
  // start does not refill it.
  if (!kb::Prefs::HasKey(kUnlockedCar)) kb::Prefs::SetInt(kUnlockedCar, 1);
  if (!kb::Prefs::HasKey(videosKey)) kb::Prefs::SetInt(videosKey, 5);
  if (!kb::Prefs::HasKey(VideosKey2)) kb::Prefs::SetInt(VideosKey2, 10);
  ShowVideoLabels();

  if (AdManager* m = AdManager::instance.get()) m->RunActions(AdManager::PageType::Upgrade, 1, 0);
  // The page takes its buttons once it is in, however the scene was reached (the menu's Play
  // or the level page's back button, which leaves the level page's state behind).
  if (CarSelectionPage && CarSelectionPage->activeInHierarchy()) {
    // None makes Onbuttonclick ignore presses while the page slides in; the entry animation is
    // given the state to hand over. Without that effect the state is set at once, or the page
    // would stay deaf.
    StaticVAriables::mMenuState = eMENU_STATE::None;
    if (auto* effect = CarSelectionPage->GetComponent<MenuPopupAnimationEffect>())
      effect->OnEntryAnimation(eMENU_STATE::CarSelection);
    else
      StaticVAriables::mMenuState = eMENU_STATE::CarSelection;
  }
  // Must come before Selectioncar, which places the row by this number and not by MYcarNo.
  StaticVAriables::_icurrentCar = MYcarNo;
  Selectioncar();
  SetcarlockSysyetm();
}

void CarSelectionHandler::Update() { Roatatecar(); }

// An index outside the key table reads as closed instead of reaching past the array.
bool CarSelectionHandler::IsCarOpen(int car) {
  if (car < 0 || car >= kCarKeys) return false;
  return kb::Prefs::GetString(UNLOCKALLCARS[static_cast<size_t>(car)]) == kOpen;
}

// A counter at 0 leaves its label as it was; SetcarlockSysyetm hides that offer once its car is
// open.
void CarSelectionHandler::ShowVideoLabels() {
  if (const int left = kb::Prefs::GetInt(videosKey, 5); left > 0) SetText(Text_5Video, VideoLabel(left));
  if (const int left = kb::Prefs::GetInt(VideosKey2, 10); left > 0) SetText(Text_10Video, VideoLabel(left));
}

// Play moves the state on to LevelSelection, so a second press in the same frame finds the gate
// closed. Names not listed here are ignored.
void CarSelectionHandler::Onbuttonclick(std::string btnName) {
  if (StaticVAriables::mMenuState != eMENU_STATE::CarSelection) return;
  if (btnName == "Next")
    Next();
  else if (btnName == "Previous")
    Previous();
  else if (btnName == "Play")
    Play();
  else if (btnName == "BuyBtn")
    BuyBtnClicked();
}

// CheckCarIfLocked does the stepping despite its name: it raises MYcarNo, stopping at LastCar(),
// and updates the shared number that Selectioncar needs.
void CarSelectionHandler::Next() {
  CheckCarIfLocked();
  // The car whose price and buttons show is the car in front of the player.
  Selectioncar();
}

// At car 0 the number stays 0, but the slide still runs and disables the arrows for its length.
void CarSelectionHandler::Previous() {
  --carIndex;
  if (MYcarNo > 0) --MYcarNo;
  SetcarlockSysyetm();
  StaticVAriables::_icurrentCar = MYcarNo;
  Selectioncar();
}

// Does not test the lock itself; it relies on SetcarlockSysyetm showing the play button only for
// an open car.
void CarSelectionHandler::Play() {
  StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
  StaticVAriables::_icurrentCar = MYcarNo;
  if (CarSelectionPage) CarSelectionPage->SetActive(false);
  if (LevelSelectionPage) LevelSelectionPage->SetActive(true);
}

void CarSelectionHandler::CheckCarIfLocked() {
  ++carIndex;
  if (MYcarNo < LastCar()) ++MYcarNo;
  SetcarlockSysyetm();
  StaticVAriables::_icurrentCar = MYcarNo;
}

void CarSelectionHandler::Show(kb::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// Hides the share and buy buttons first, then shows what fits the browsed car, so nothing is left
// over from the previous one. A closed car 1 offers sharing and the 5-video button; a closed car 2
// or higher offers its price, and car 3 the 10-video button as well. Call it after each change of
// MYcarNo or of a lock.
void CarSelectionHandler::SetcarlockSysyetm() {
  SetText(DisplayText, "");
  const bool open = IsCarOpen(MYcarNo);
  for (kb::Button* share : {Car2_shareBtn, Car3_shareBtn, Car4_shareBtn, Car5_shareBtn}) Show(share, false);
  Show(BuyBtn, false);
  if (!open && MYcarNo == 1) {
    Show(Car2_shareBtn, true);
  } else if (!open && MYcarNo >= 2 && MYcarNo < kCarKeys) {
    Show(BuyBtn, true);
    // A car beyond the end of costOfCar shows price 0, but BuyBtnClicked refuses to sell it.
    const int price = MYcarNo < static_cast<int>(costOfCar.size()) ? costOfCar[static_cast<size_t>(MYcarNo)] : 0;
    SetText(Carprice, std::to_string(price));
  }
  Show(_PlayButton, open);
  // Each video offer shows on the car it opens, while that car is closed.
  Show(mg_Btn_5Videos, MYcarNo == 1 && !open);
  Show(mg_Btn_10Videos, MYcarNo == 3 && !open);
}

// Having exactly the price is enough: with 1000 coins and a price of 1000 the car opens and 0
// remain. Too few coins change nothing but the message, which the next SetcarlockSysyetm clears.
void CarSelectionHandler::BuyBtnClicked() {
  if (MYcarNo < 0 || MYcarNo >= kCarKeys || MYcarNo >= static_cast<int>(costOfCar.size())) {
    kb::Log::Error("CarSelectionHandler: car ", MYcarNo, " has no price or no key");
    return;
  }
  const int price = costOfCar[static_cast<size_t>(MYcarNo)];
  if (Coins() < price) {
    SetText(DisplayText, "Not enough coins");
    return;
  }
  kb::Prefs::SetString(UNLOCKALLCARS[static_cast<size_t>(MYcarNo)], kOpen);
  kb::Prefs::SetInt(GameEnums::TotalCoinsEarned, Coins() - price);
  SetText(totalcoins, std::to_string(Coins()));
  SetcarlockSysyetm();
}

// The car is a zero-based index that must lie within the key table, as it is not checked here. The
// redraw is for the car browsed now, which may differ from the one opened if the player moved on
// during the delay.
void CarSelectionHandler::GrantByShare(int car, bool countsAsOpenCar) {
  kb::Prefs::SetString(UNLOCKALLCARS[static_cast<size_t>(car)], kOpen);
  if (countsAsOpenCar) kb::Prefs::SetInt(kUnlockedCar, car + 1);
  SetcarlockSysyetm();
}

// No sharing step stands between the press and the car: it opens two seconds later.
void CarSelectionHandler::Car2UnlockShare() { Invoke(&CarSelectionHandler::Car2ShareDone, kShareDelay); }
void CarSelectionHandler::Car3UnlockShare() { Invoke(&CarSelectionHandler::Car3ShareDone, kShareDelay); }
void CarSelectionHandler::Car4UnlockShare() { Invoke(&CarSelectionHandler::Car4ShareDone, kShareDelay); }
void CarSelectionHandler::Car5UnlockShare() { Invoke(&CarSelectionHandler::Car5ShareDone, kShareDelay); }
// Button names count from 1 and indices from 0: Car2 is index 1 and stores 2 as the unlocked
// number. Cars 4 and 5 open without touching that number.
void CarSelectionHandler::Car2ShareDone() { GrantByShare(1, true); }
void CarSelectionHandler::Car3ShareDone() { GrantByShare(2, true); }
void CarSelectionHandler::Car4ShareDone() { GrantByShare(3, false); }
void CarSelectionHandler::Car5ShareDone() { GrantByShare(4, false); }

// Counts one finished video and returns what is left as text: from 5 it stores 4 and returns "4".
// The step from 1 to 0 opens car 1. A call at 0 does not go negative; it just writes the same
// unlock again.
std::string CarSelectionHandler::watchSuccess() {
  int left = kb::Prefs::GetInt(videosKey, 5);
  if (left > 0) kb::Prefs::SetInt(videosKey, --left);
  ShowVideoLabels();
  if (left <= 0) {
    kb::Prefs::SetInt(kUnlockedCar, 3);
    kb::Prefs::SetString(UNLOCKALLCARS[1], kOpen);
    SetcarlockSysyetm();
  }
  return std::to_string(left);
}

// Same countdown as watchSuccess, on its own counter and for car 3.
std::string CarSelectionHandler::watchSuccess_10() {
  int left = kb::Prefs::GetInt(VideosKey2, 10);
  if (left > 0) kb::Prefs::SetInt(VideosKey2, --left);
  ShowVideoLabels();
  if (left <= 0) {
    kb::Prefs::SetInt(kUnlockedCar, 3);
    kb::Prefs::SetString(UNLOCKALLCARS[3], kOpen);
    SetcarlockSysyetm();
  }
  return std::to_string(left);
}

// The video may end after this page is gone, so the callback checks the slot before calling a
// member. A video that is not rewarded leaves the counter alone.
void CarSelectionHandler::Watch5VideosClicked() {
  AdManager* m = AdManager::instance.get();
  if (!m || StaticVAriables::mMenuState != eMENU_STATE::CarSelection) return;
  m->ShowRewardVideoWithCallback([this](bool rewarded) {
    if (rewarded && Instance == this) watchSuccess();
  });
}

void CarSelectionHandler::Watch10VideosClicked() {
  AdManager* m = AdManager::instance.get();
  if (!m || StaticVAriables::mMenuState != eMENU_STATE::CarSelection) return;
  m->ShowRewardVideoWithCallback([this](bool rewarded) {
    if (rewarded && Instance == this) watchSuccess_10();
  });
}

// Slides the whole row around the shown car. With car 2 shown, cars 0 and 1 go to -15, car 2 to 0
// and the rest to +15. The arrows come back only through a finished slide, so the row needs at
// least one car.
void CarSelectionHandler::Selectioncar() {
  HideButton();
  const int shown = StaticVAriables::_icurrentCar;
  for (int k = 0; k < static_cast<int>(Mycars.size()); ++k) {
    kb::GameObject* car = Mycars[static_cast<size_t>(k)];
    if (!car) continue;
    const float x = k == shown ? 0.f : (k < shown ? -kAside : kAside);
    // Ends a slide still under way, so two tweens do not pull the same car to different places.
    kb::Tween::Cancel(car);
    kb::Tween::MoveAxis(car, 0, x, kCarMoveTime, kb::Space::Self).SetEase(kb::Ease::Linear).SetOnComplete([this] {
      if (Instance == this) ActiveButton();
    });
  }
  SetbuttonVisible();
}

// Places the row at once around the stored unlocked number instead of the browsed car: 3 gives
// centre 2, with cars 0 and 1 at -15. A centre car that is closed is not put at 0 but waits at +15
// with those to its right.
void CarSelectionHandler::Setupcarcenter() {
  const int centre = kb::Prefs::GetInt(kUnlockedCar) - 1;
  StaticVAriables::_icurrentCar = centre;
  for (int k = 0; k < static_cast<int>(Mycars.size()); ++k) {
    kb::GameObject* car = Mycars[static_cast<size_t>(k)];
    if (!car) continue;
    kb::Vector3 at = car->transform().localPosition();
    if (k == centre && IsCarOpen(k)) {
      at.x = 0;
    } else if (k < centre) {
      at.x = -kAside;
    } else {
      at.x = kAside;
      // The tween ends where the car is put anyway; its completion is what enables the arrows and
      // the turning.
      kb::Tween::MoveAxis(car, 0, kAside, kCarMoveTime, kb::Space::Self).SetEase(kb::Ease::Linear).SetOnComplete([this] {
        if (Instance == this) ActiveButton();
      });
    }
    car->transform().SetLocalPosition(at);
  }
  SetbuttonVisible();
}

// While turning is off, each frame puts every car back to the resting angle, so a car slides in
// and out facing the same way and starts its next turn from there.
void CarSelectionHandler::Roatatecar() {
  const int shown = StaticVAriables::_icurrentCar;
  if (mbRotate) {
    if (shown >= 0 && shown < static_cast<int>(Mycars.size()) && Mycars[static_cast<size_t>(shown)])
      Mycars[static_cast<size_t>(shown)]->transform().Rotate({0, kTurnPerFrame, 0});
    return;
  }
  for (kb::GameObject* car : Mycars)
    if (car) car->transform().SetLocalEulerAngles(kRestingTurn);
}

void CarSelectionHandler::DisableButtons() {
  Show(_PlayButton, false);
  Show(BuyBtn, false);
}

// Removes the arrow that would lead past either end of the row. This is separate from
// interactable, which blocks both arrows during a slide.
void CarSelectionHandler::SetbuttonVisible() {
  if (_PrevButton) _PrevButton->SetActive(MYcarNo > 0);
  if (_Nextbutton) _Nextbutton->SetActive(MYcarNo < LastCar());
}

// Runs once per car that finishes its slide; repeats change nothing, so the first one to finish
// enables the arrows.
void CarSelectionHandler::ActiveButton() {
  for (kb::Button* b : {_goNextbutton, _goPreviousButton})
    if (b) b->interactable = true;
  mbRotate = true;
}

void CarSelectionHandler::HideButton() {
  for (kb::Button* b : {_goNextbutton, _goPreviousButton})
    if (b) b->interactable = false;
  mbRotate = false;
}

// The strings are the registered names, separate from the C++ identifiers, so a renamed member
// should keep its string. Next, Previous and Play have no entry because they are reached through
// Onbuttonclick, and the ShareDone steps because Invoke takes them by pointer.
KB_REGISTER_COMPONENT(CarSelectionHandler) {
  r.Field("Mycars", &CarSelectionHandler::Mycars)
      .Field("MYcarNo", &CarSelectionHandler::MYcarNo)
      .Field("carIndex", &CarSelectionHandler::carIndex)
      .Field("costOfCar", &CarSelectionHandler::costOfCar)
      .Field("Carprice", &CarSelectionHandler::Carprice)
      .Field("totalcoins", &CarSelectionHandler::totalcoins)
      .Field("DisplayText", &CarSelectionHandler::DisplayText)
      .Field("_PlayButton", &CarSelectionHandler::_PlayButton)
      .Field("BuyBtn", &CarSelectionHandler::BuyBtn)
      .Field("Car2_shareBtn", &CarSelectionHandler::Car2_shareBtn)
      .Field("Car3_shareBtn", &CarSelectionHandler::Car3_shareBtn)
      .Field("Car4_shareBtn", &CarSelectionHandler::Car4_shareBtn)
      .Field("Car5_shareBtn", &CarSelectionHandler::Car5_shareBtn)
      .Field("mg_Btn_5Videos", &CarSelectionHandler::mg_Btn_5Videos)
      .Field("mg_Btn_10Videos", &CarSelectionHandler::mg_Btn_10Videos)
      .Field("Text_5Video", &CarSelectionHandler::Text_5Video)
      .Field("Text_10Video", &CarSelectionHandler::Text_10Video)
      .Field("_PrevButton", &CarSelectionHandler::_PrevButton)
      .Field("_Nextbutton", &CarSelectionHandler::_Nextbutton)
      .Field("_goNextbutton", &CarSelectionHandler::_goNextbutton)
      .Field("_goPreviousButton", &CarSelectionHandler::_goPreviousButton)
      .Field("CarSelectionPage", &CarSelectionHandler::CarSelectionPage)
      .Field("LevelSelectionPage", &CarSelectionHandler::LevelSelectionPage)
      .Field("mbRotate", &CarSelectionHandler::mbRotate)
      .Operation("Onbuttonclick", &CarSelectionHandler::Onbuttonclick)
      .Operation("Car2UnlockShare", &CarSelectionHandler::Car2UnlockShare)
      .Operation("Car3UnlockShare", &CarSelectionHandler::Car3UnlockShare)
      .Operation("Car4UnlockShare", &CarSelectionHandler::Car4UnlockShare)
      .Operation("Car5UnlockShare", &CarSelectionHandler::Car5UnlockShare)
      .Operation("Watch5VideosClicked", &CarSelectionHandler::Watch5VideosClicked)
      .Operation("Watch10VideosClicked", &CarSelectionHandler::Watch10VideosClicked)
      .Operation("Selectioncar", &CarSelectionHandler::Selectioncar)
      .Operation("Setupcarcenter", &CarSelectionHandler::Setupcarcenter)
      .Operation("CheckCarIfLocked", &CarSelectionHandler::CheckCarIfLocked)
      .Operation("DisableButtons", &CarSelectionHandler::DisableButtons)
      .Operation("SetcarlockSysyetm", &CarSelectionHandler::SetcarlockSysyetm)
      .Operation("BuyBtnClicked", &CarSelectionHandler::BuyBtnClicked)
      .Operation("watchSuccess", &CarSelectionHandler::watchSuccess)
      .Operation("watchSuccess_10", &CarSelectionHandler::watchSuccess_10)
      .Operation("Roatatecar", &CarSelectionHandler::Roatatecar)
      .Operation("SetbuttonVisible", &CarSelectionHandler::SetbuttonVisible)
      .Operation("ActiveButton", &CarSelectionHandler::ActiveButton)
      .Operation("HideButton", &CarSelectionHandler::HideButton);
}
