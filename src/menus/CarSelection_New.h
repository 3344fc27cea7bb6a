#pragma once
// The car showroom ("CarSelection"): one car at a time on the turntable, browsed with the
// arrows, the keys or a swipe; cars bought with coins or unlocked by rewarded videos and share
// buttons, ownership kept in the stored "vehicleBought" string (character i for car i); the
// chosen car goes to the level page in StaticVAriables::_icurrentCar. A walking character can
// also be steered to a parked car and climb in, which starts the drive the same way.
//
// Each unlock button belongs to one car (kUnlocks in the .cpp) and is shown only while that
// car is on display and not yet owned.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace kb {
class Collider;
class Text;
}  // namespace kb
class ShowroomCarInfo;
class SwipeControl;

class CarSelection_New : public kb::Component {
 public:
  static inline kb::Slot<CarSelection_New> _instance;
  // The car being shown; kept from one visit to the next until the first frame sets it from
  // "LatestCarUnlocked".
  static inline int carIndex = 0;
  static inline const std::string LatestCarUnlocked = "LatestCarUnlocked";
  static inline const std::string ShowHandHelp = "ShowHandHelp";

  // ---- layout ----
  std::vector<kb::GameObject*> carArray;  // display objects, entry i for car i
  std::vector<int> CarPrice;              // coins, entry i for car i
  kb::GameObject* buyBtn = nullptr;
  kb::GameObject* selectBtn = nullptr;
  kb::GameObject* NextBtn = nullptr;
  kb::GameObject* PrevBtn = nullptr;
  kb::Text* CarPriceText = nullptr;
  kb::Text* coinsText = nullptr;
  kb::GameObject* WatchVideoBtn_3 = nullptr;
  kb::GameObject* WatchVideoBtn_5 = nullptr;
  kb::GameObject* WatchVideoBtn_7 = nullptr;
  kb::GameObject* WatchVideoBtn_9 = nullptr;
  kb::GameObject* WatchVideoBtn_13 = nullptr;
  kb::Text* Watch3VideosText = nullptr;
  kb::Text* Watch5VideosText = nullptr;
  kb::Text* Watch7VideosText = nullptr;
  kb::Text* Watch9VideosText = nullptr;
  kb::Text* Watch13VideosText = nullptr;
  kb::GameObject* ShareToUnlockBtn_2ndCar = nullptr;
  kb::GameObject* ShareToUnlockBtn_4thCar = nullptr;
  kb::GameObject* HandImg = nullptr;
  kb::GameObject* GetIntoCarBtn = nullptr;
  kb::GameObject* myCharacter = nullptr;
  kb::GameObject* myCharacterCamera = nullptr;
  // The rest of the page: the "OWNED" and lock marks by the price, the orbit camera and the controls of
  // the display (hidden while the character walks), the walk's own controls, the car's name
  // and bars, the swipe that browses and the screen area it reads.
  kb::GameObject* ownedBadge = nullptr;
  kb::GameObject* lockedBadge = nullptr;
  kb::GameObject* showroomCamera = nullptr;
  kb::GameObject* browseControls = nullptr;
  kb::GameObject* walkControls = nullptr;
  ShowroomCarInfo* carInfo = nullptr;
  SwipeControl* swipeControl = nullptr;
  kb::GameObject* swipeArea = nullptr;

  // ---- working state ----
  std::string vehicleBoughtString;
  int latestCarUnlockedIndex = 0;
  int Watch3VideosCount = 0;
  int Watch5VideosCount = 0;
  int Watch7VideosCount = 0;
  int Watch9VideosCount = 0;
  int Watch13VideosCount = 0;
  kb::GameObject* myCarCamera = nullptr;  // the camera of the car being entered
  kb::GameObject* myCarDoor = nullptr;    // and its door
  bool walking = false;                   // the character is out, the display's controls away
  int walkedCar = -1;                     // the car of the trigger the character stands in

  // ---- wired in the layout ----
  void OnButtonClick(const std::string& BtnName);
  void NextBtnClicked();
  void PrevBtnClicked();
  void DisableHandImage();
  void GetIntoCarBtnClicked();

  // ---- steps run by name after a delay ----
  void CheckCarBtns();
  void EnableNextAndPrevBtns();
  void ShareToUnlock_2ndCarSuccessEvent();
  void ShareToUnlock_4thCarSuccessEvent();
  void OpenCarDoors();
  void OpenDoorAnim();
  void CloseDoorAnim();
  void EnableStartDriveBtn();

  // Shows which of car i's buttons apply (select, buy, its unlock offer); returns whether it
  // is owned. Car 0 is always selectable.
  bool CarUnlockCheck(int i);
  void BuyVehicle();
  // The walking character entered or left a car's trigger ("CarCollider" n is car n).
  void WalkedUpTo(int n);
  void WalkedAway();

  // Adds to the stored "TotalCoins" (read, add, write back); the label is not refreshed.
  static void UpdateCoins(int amount);
  // Grants car i in the stored ownership string; a car outside it changes nothing.
  static void GrantCar(int i);
  static bool IsOwned(const std::string& vehicleBought, int i);
  // A watched video of unlock `unlock` (an index of kUnlocks): counts it down in the stored
  // settings and grants its car at zero, whether or not the page is still open.
  static void CountVideoWatched(int unlock);

  // Display and parking spots, in the car display objects' local coordinates.
  static constexpr float kDisplayX = 5, kDisplayZ = 14.38f, kDisplayY = 0.26f;
  static constexpr float kParkingX = 8.17f, kParkingZ = 5.68f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  int CarCount() const { return static_cast<int>(carArray.size()); }
  void BrowseTo(int car);
  void SendToParking(int car, float time);
  void SendToDisplay(int car, float delay, float time);
  void ShowPrice();
  void ShowCoins();
  void ShowUnlockButtons(int ownerCar);
  void ShowAffordable(int car);
  void HideCarButtons();
  void OnVideoClicked(int unlock);
  void AfterShareUnlock(int unlock, kb::GameObject* button);
  void SetWalking(bool on);
  void FitSwipeArea();
  void FollowSwipe();
  void FollowKeys();
  void LoadLevelPage(int car);
  kb::GameObject* UnlockButton(int unlock) const;
  kb::Text* UnlockLabel(int unlock) const;
  int& UnlockCounter(int unlock);

  int displayed_ = -1;  // the entry standing on (or heading for) the turntable
  bool handHint_ = false;
  int climbingInto_ = -1;  // the car the character is getting into
  kb::Color buyColour_;  // the buy button's own colour, dimmed while the coins fall short
  kb::TweenRef doorOpening_;
};
