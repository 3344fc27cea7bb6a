#pragma once
// The gameplay scene's HUD and the in-game state machine kept in StaticVAriables::mGameState.
// Every HUD and panel button calls OnButtonclick with its own name; a name acts only in the
// state that owns it, and a panel's entry animation hands over that state once the panel is
// in, so presses during a slide do nothing. Also runs the continue offer that stands between
// a failure and the level-failed panel (ContinueOffer.cpp) and both level ends.

#include <string>
#include <vector>

#include "adframework/AdManagerTypes.h"
#include "missions/MissionHud.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"

namespace kb {
class CarController;
class Image;
class Text;
}  // namespace kb

class UI_handlerScript : public kb::Component {
 public:
  // The HUD of the running gameplay scene; set at its first frame.
  static inline kb::Slot<UI_handlerScript> Instance;
  static inline const std::string TotalCoins = "TotalCoins";

  // ---- layout (scene data) ----
  kb::Text* GameplayTimer = nullptr;
  kb::Text* Gametask = nullptr;
  // The mission text on the instruction panel; a scene without a level keeps its authored text.
  kb::Text* mtMissionInfo = nullptr;
  // The player car's controller, taken at the first frame from the level manager's car.
  kb::Handle<kb::CarController> vehicleController;
  // The gear selector holding the drive and reverse buttons; the gear they select is the
  // driving input's, which the car reads.
  kb::GameObject* MyuibuttonScript = nullptr;
  kb::GameObject* go_HUDbuttons = nullptr;
  kb::GameObject* go_CarControls = nullptr;
  kb::GameObject* go_instruction = nullptr;
  kb::GameObject* go_tutorial = nullptr;
  kb::GameObject* _goPause = nullptr;
  kb::GameObject* _goLevelfailed = nullptr;
  kb::GameObject* go_Levelcompleted = nullptr;
  kb::GameObject* go_AIfollowBar = nullptr;
  // The cockpit view's overlay, shown and hidden by the camera controller.
  kb::Image* CockpitView = nullptr;
  kb::Image* _goDrive = nullptr;
  kb::Image* _goReverce = nullptr;
  // Sprite names of the active and inactive looks of the drive and reverse buttons.
  std::string SActivedrive;
  std::string SdisDrive;
  std::string SActivereverse;
  std::string SdisReverse;
  // The colours of the drive and reverse buttons with and without their gear selected.
  kb::Color SelectedGearColour = kb::Color::White();
  kb::Color IdleGearColour = kb::Color::White();
  kb::GameObject* RedSignal = nullptr;
  kb::GameObject* Greensignal = nullptr;
  kb::Image* _SoundOn = nullptr;
  std::vector<std::string> soundButton;  // two sprite names
  int sound = 0;
  int min = 0;
  int sec = 0;
  bool RunTimer = false;
  // Continue offer.
  kb::GameObject* mg_LifeObj = nullptr;
  // The level-failed panel's line saying why the attempt failed; it keeps its authored text
  // when no reason is known (a retry from the pause panel).
  kb::Text* mtFailReason = nullptr;
  kb::Image* FillImage = nullptr;
  bool isFillingImg = false;
  // Level-complete reward.
  kb::Text* mtMyscore = nullptr;
  int TotalScore = 0;
  std::vector<int> ScoreVal;  // entry n = level n's coins

  // ---- buttons ----
  void OnButtonclick(const std::string& btnName);

  // The gear keys (R, the controller's B) take the path of the D or R button they stand for.
  void SwitchGear();

  // Losing the window mid-drive pauses the game as the Pause button does.
  void OnApplicationPause(bool paused) override;

  // ---- operations other components call ----
  void EnanbleLEvelCompleted();
  void ShowLevelFailed();
  void SetuiSignal(bool val);
  void deacivateSignal();
  void Enablecontrol();
  void DisableControl();
  void CloseTutorial();
  void OnRetryClick();

  // ---- continue offer ----
  // Why the offer about to open was raised; a time-out shows the clock run down to 00:00.
  void NoteFailure(eFAIL_REASON why);
  void Call_AddLife();
  void OnBtn_Click(const std::string& BtnName);
  void PreLevelFail_FillImage();
  void MakeCarUnControllable();
  void MakeCarControlsEnable();
  void ResetAfterVidoe();
  // What a finished rewarded video hands back; true continues the level.
  void OnContinueVideoResult(bool rewarded);
  bool ContinueOfferOpen() const;

  // ---- steps run by name after a delay ----
  void OnShowInstruction();
  void CloseInstruction();
  void ShowTutorial();
  void ChangeState();
  void EnableHUDcomponents();
  void DisableHUDcomponents();
  void OnPauseClick();
  void OnResume();
  void OnMenuClick();
  void OnNextLevelClick();
  void ShowLevelcompleted();
  void CALL_LC();
  void CALL_LF();

  // The timer label: the remaining time rounded up to a whole second, shown as at least
  // two digits of minutes and of seconds ("01:06" for 65.2 s).
  static int WholeSecondsLeft(float remaining);
  static std::string FormatTimer(int minutes, int seconds);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ShowMissionText();
  void ShowFailReason();
  void SwitchSoundLook();
  void SelectGear(bool reverse);
  void ShowDriveGear(bool reverse);
  void ShowGearLook(kb::Image* button, bool selected, const std::string& on, const std::string& off) const;
  void SetCarControl(bool on);
  void ChangeTraffic();
  // The framework manager's page and level-end actions, skipped while it is not running.
  static void RunPageAction(AdManagerTypes::PageType page, int level);
  static void RunButtonAction(AdManagerTypes::Actiontype action, int level);
  void ShowMoreGames();
  void CreditLevelReward();
  bool InstructionAvailable() const;

  bool rewardCredited_ = false;
  eFAIL_REASON failReason_ = eFAIL_REASON::None;
  std::string authoredFailText_;
  // The countdown's fill when the layout has no fill image.
  float fillWithoutImage_ = 0;
};
