#pragma once
// The second car page, for a layout in which the car page and the level page share one scene
// and swap by showing and hiding. It keeps its own ownership record: one stored text per car,
// "Unlock" or "Lock", under "c1" to "c15", and the count of open cars "UnlockedCar". Cars open
// with coins, with watched reward videos (5 for one car, 10 for another) or a share button.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Button;
class Text;
}  // namespace kb

class CarSelectionHandler : public kb::Component {
 public:
  static inline kb::Slot<CarSelectionHandler> Instance;
  static constexpr int kCarKeys = 15;
  static inline const std::array<std::string, kCarKeys> UNLOCKALLCARS = {
      "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11", "c12", "c13", "c14", "c15"};
  // The first car is open from the start; after the first frame, the values as stored.
  static inline std::array<std::string, kCarKeys> carsunlock = {
      "Unlock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock", "Lock"};
  static inline const std::string videosKey = "videosWatched";
  static inline const std::string VideosKey2 = "VideosWatched2";

  std::vector<kb::GameObject*> Mycars;
  int MYcarNo = 0;
  int carIndex = 0;  // a press counter nothing reads
  std::vector<int> costOfCar;
  kb::Text* Carprice = nullptr;
  kb::Text* totalcoins = nullptr;
  kb::Text* DisplayText = nullptr;
  kb::Button* _PlayButton = nullptr;
  kb::Button* BuyBtn = nullptr;
  kb::Button* Car2_shareBtn = nullptr;
  kb::Button* Car3_shareBtn = nullptr;
  kb::Button* Car4_shareBtn = nullptr;
  kb::Button* Car5_shareBtn = nullptr;
  kb::Button* mg_Btn_5Videos = nullptr;
  kb::Button* mg_Btn_10Videos = nullptr;
  kb::Text* Text_5Video = nullptr;
  kb::Text* Text_10Video = nullptr;
  kb::GameObject* _PrevButton = nullptr;
  kb::GameObject* _Nextbutton = nullptr;
  kb::Button* _goNextbutton = nullptr;
  kb::Button* _goPreviousButton = nullptr;
  kb::GameObject* CarSelectionPage = nullptr;
  kb::GameObject* LevelSelectionPage = nullptr;
  bool mbRotate = true;

  void Onbuttonclick(std::string btnName);
  void Car2UnlockShare();
  void Car3UnlockShare();
  void Car4UnlockShare();
  void Car5UnlockShare();
  // One watched video for the five-video and the ten-video unlock; the count left, as text.
  std::string watchSuccess();
  std::string watchSuccess_10();
  // The video buttons: a rewarded video through the framework, then one of the two above.
  void Watch5VideosClicked();
  void Watch10VideosClicked();

  void Selectioncar();
  void Setupcarcenter();
  void Roatatecar();
  void CheckCarIfLocked();
  void DisableButtons();
  void SetbuttonVisible();
  void ActiveButton();
  void HideButton();
  void SetcarlockSysyetm();
  void BuyBtnClicked();

  static bool IsCarOpen(int car);

 protected:
  void Awake() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void Next();
  void Previous();
  void Play();
  void ShowVideoLabels();
  void GrantByShare(int car, bool countsAsOpenCar);
  void Car2ShareDone();
  void Car3ShareDone();
  void Car4ShareDone();
  void Car5ShareDone();
  int LastCar() const { return static_cast<int>(Mycars.size()) - 1; }
  static void Show(kb::Button* button, bool shown);
};
