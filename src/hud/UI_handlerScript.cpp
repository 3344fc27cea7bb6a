/*
 * Runs the level's HUD as a state machine over StaticVAriables::mGameState, which decides whose
 * button names are answered. A button that leaves its panel sets the state to None and then starts
 * the next step, so a second press in between finds nothing to do. The next panel sets its own
 * state once it is in. A level opens with the mission panel, goes through the tutorial if that was
 * not finished before, and reaches play in ChangeState; from there it leads to pause, completion
 * or failure. Update prints the level manager's clock and steps the continue offer, whose methods
 * are in ContinueOffer.cpp.
 */
#include "hud/UI_handlerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "adframework/AdManager.h"
#include "camera/CamaraSettings.h"
#include "effects/PopUpAnimationEffects.h"
#include "effects/SoundManager.h"
#include "missions/AI_Followrscript.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/DrivingControls.h"
#include "platform/physics/CarController.h"
#include "platform/physics/DrivingInput.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AchivementHandlerScript.h"
#include "rewards/CallbacksController.h"
#include "state/StaticVAriables.h"

namespace {

constexpr float kInstructionDelay = 0.2f;
constexpr float kTutorialDelay = 0.4f;
constexpr float kHudDelay = 0.2f;
constexpr float kLevelCompleteDelay = 2.f;
constexpr float kLevelEndPanelDelay = 0.25f;
// The last level whose "Next" moves on; from 25 up the same level number is replayed.
constexpr int kLastLevelWithNext = 24;
// Only the presence of this key counts: CloseTutorial stores 1, but CloseInstruction asks HasKey,
// so a stored 0 would also mean the tutorial is done.
const std::string kTutorialKey = "Tutorial";

using State = eGAME_STATE;

State GameState() { return StaticVAriables::mGameState; }
void SetGameState(State s) { StaticVAriables::mGameState = s; }

// Scenes may leave a panel unwired; a null one is skipped, so callers need no test of their own.
void Show(kb::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// A panel comes in through its popup animation, which hands over `next` once the panel is in.
// A panel laid out without one is ready at once.
void OpenPanel(kb::GameObject* panel, State next) {
  // The state must move on even without a panel, or the game would stay in None, where the panel
  // and drive buttons are not answered.
  if (!panel) {
    SetGameState(next);
    return;
  }
  panel->SetActive(true);
  if (auto* anim = panel->GetComponent<PopUpAnimationEffects>())
    anim->OnEntryAnimation(next);
  else
    SetGameState(next);
}

void ClosePanel(kb::GameObject* panel) {
  if (!panel) return;
  // The exit animation is used only for a panel that is visible. One hidden by its parent is
  // switched off directly, so it does not come back when the parent is shown again.
  if (auto* anim = panel->GetComponent<PopUpAnimationEffects>(); anim && panel->activeInHierarchy())
    anim->OnExitAnimation();
  else
    panel->SetActive(false);
}

}  // namespace

// ---- level start --------------------------------------------------------------------------

void UI_handlerScript::Start() {
  // The camera and mission links and the tutorial reach the HUD through this slot.
  Instance = this;
  LevelManagerScript* level = LevelManagerScript::Instance.get();
  ShowMissionText();
  // ShowFailReason overwrites this label, so the text laid out in the scene is kept for failures
  // with no reason of their own.
  if (mtFailReason) authoredFailText_ = mtFailReason->text;
  // The level's own car takes precedence over a controller wired in the scene. The wired one
  // stands if the level offers none, and the search below is the last resort.
  if (level && level->_goPlayerCar)
    if (auto* car = level->_goPlayerCar->GetComponent<kb::CarController>()) vehicleController = car;
  // A scene without a level set-up (a test stage, a showcase) still has one player car.
  if (!vehicleController) vehicleController = kb::Engine::Get().FindObjectOfType<kb::CarController>();
  // Sets the look of the two gear buttons only; the gear itself is chosen in SelectGear.
  ShowDriveGear(false);
  Invoke(&UI_handlerScript::OnShowInstruction, kInstructionDelay);
  RunPageAction(AdManager::PageType::InGame, 1);
}

// The "?" shows the mission as it stands now (the checkpoints still to pass), on the panel
// and on the HUD's task label alike.
void UI_handlerScript::ShowMissionText() {
  LevelManagerScript* level = LevelManagerScript::Instance.get();
  const std::string mission = level ? level->GetTargetText() : std::string();
  if (Gametask) Gametask->text = mission;
  // Without a level manager the mission is empty: the task label above is cleared, but the mission
  // panel keeps the text it already has.
  if (mtMissionInfo && !mission.empty()) mtMissionInfo->text = mission;
}

// Runs at the start of the level and again whenever the "?" is pressed, so it must work from play
// and from the tutorial as well as from a fresh scene.
void UI_handlerScript::OnShowInstruction() {
  ShowMissionText();
  // With a popup animation the state stays None until the panel is in, so its Close button is not
  // answered halfway through.
  SetGameState(State::None);
  // CloseInstruction brings these back through EnableHUDcomponents, either directly or by way of
  // ShowTutorial.
  DisableHUDcomponents();
  // Called up over the tutorial, the mission takes its place; closing it brings the tutorial back.
  Show(go_tutorial, false);
  Show(go_instruction, true);
  SetCarControl(false);
  OpenPanel(go_instruction, State::Instruction);
  ChangeTraffic();
}

void UI_handlerScript::CloseInstruction() {
  ClosePanel(go_instruction);
  SetGameState(State::None);
  // With the tutorial still to do, play waits for CloseTutorial. Otherwise play is queued at once
  // and the buttons and car controls follow 0.2 s later.
  if (!kb::Prefs::HasKey(kTutorialKey)) {
    Invoke(&UI_handlerScript::ShowTutorial, kTutorialDelay);
  } else {
    Invoke(&UI_handlerScript::ChangeState, 0);
    Invoke(&UI_handlerScript::EnableHUDcomponents, kHudDelay);
  }
}

void UI_handlerScript::ShowTutorial() {
  // The state stays None for the whole tutorial, and InstructionAvailable relies on that. The HUD
  // comes up under the panel so the pointers have controls to point at, while the car is still
  // held from OnShowInstruction.
  SetGameState(State::None);
  Show(go_tutorial, true);
  Invoke(&UI_handlerScript::EnableHUDcomponents, kHudDelay);
}

void UI_handlerScript::CloseTutorial() {
  // Stored on closing rather than on showing, so a player who leaves the level midway gets the
  // tutorial again next time.
  kb::Prefs::SetInt(kTutorialKey, 1);
  ClosePanel(go_tutorial);
  SetGameState(State::None);
  Invoke(&UI_handlerScript::ChangeState, 0);
}

// Closing the mission, closing the tutorial and resuming from pause all end here. This is where
// the car taken away by SetCarControl(false) is given back.
void UI_handlerScript::ChangeState() {
  SetGameState(State::GamePlay);
  SetCarControl(true);
  ChangeTraffic();
}

void UI_handlerScript::EnableHUDcomponents() {
  Show(go_HUDbuttons, true);
  Show(go_CarControls, true);
  // The camera side can get at this canvas through CameraHudPort::ControlsCanvas, so activating
  // the object alone does not guarantee that the controls are drawn.
  if (go_CarControls)
    if (auto* canvas = go_CarControls->GetComponent<kb::Canvas>()) canvas->SetEnabled(true);
  if (StaticVAriables::mLevelstate == eLEVEL_TYPE::Tailing) {
    Show(go_AIfollowBar, true);
    LevelManagerScript* level = LevelManagerScript::Instance.get();
    // This runs each time the HUD comes back, after a pause too, so InitializeItems has to stand
    // being repeated within one level.
    if (level && level->_goPlayerCar)
      if (auto* follower = level->_goPlayerCar->GetComponent<AI_Followrscript>()) follower->InitializeItems();
  } else {
    Show(go_AIfollowBar, false);
  }
}

void UI_handlerScript::DisableHUDcomponents() {
  Show(go_HUDbuttons, false);
  Show(go_CarControls, false);
  Show(go_AIfollowBar, false);
}

// ---- pause --------------------------------------------------------------------------------

void UI_handlerScript::OnPauseClick() {
  // The pause works through the state, the car's control flag and the traffic call; this method
  // does not change the time scale.
  DisableHUDcomponents();
  Show(_goPause, true);
  SetCarControl(false);
  OpenPanel(_goPause, State::Pause);
  ChangeTraffic();
  SwitchSoundLook();
}

void UI_handlerScript::OnResume() {
  ClosePanel(_goPause);
  SetGameState(State::None);
  // Neither step waits for the pause panel's exit animation: the HUD and play are both queued
  // without delay.
  Invoke(&UI_handlerScript::EnableHUDcomponents, 0);
  Invoke(&UI_handlerScript::ChangeState, 0);
}

void UI_handlerScript::OnRetryClick() {
  // The level-failed panel replaces the pause panel at once; no slide-out under it.
  Show(_goPause, false);
  kb::Time::SetTimeScale(1);
  failReason_ = eFAIL_REASON::None;  // given up, not failed
  // Giving up takes the same road as failing: it clears the three-star count, runs the Lvl_Fail
  // action and opens the failed panel, whose own Retry then leaves the level.
  ShowLevelFailed();
}

// ---- buttons ------------------------------------------------------------------------------

void UI_handlerScript::OnButtonclick(const std::string& btnName) {
  // The "?" answers wherever the HUD shows it, whatever the state (see InstructionAvailable).
  if (btnName == "Instruction") {
    if (InstructionAvailable()) {
      SetGameState(State::None);
      Invoke(&UI_handlerScript::OnShowInstruction, 0);
    }
    return;
  }
  // The same name can mean different things in different states: "Retry" gives the level up from
  // the pause panel but loads a scene from the failed panel. In None no name below is answered,
  // which is what stops a double tap.
  switch (GameState()) {
    case State::Instruction:
      if (btnName == "Close") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::CloseInstruction, 0);
        // Lets Update write the remaining time to the label. The continue offer clears this flag
        // when it takes the car and sets it again if the level goes on.
        RunTimer = true;
      }
      break;
    case State::GamePlay:
      // The tailing bar raises the offer without leaving play; the buttons that would give the
      // car back wait for the offer to end.
      if (ContinueOfferOpen()) break;
      if (btnName == "Pause") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::OnPauseClick, 0);
      } else if (btnName == "Drive" || btnName == "Reverse") {
        // Gear and camera changes take effect at once and leave the state in play, so they can be
        // pressed again straight away.
        SelectGear(btnName == "Reverse");
      } else if (btnName == "CameraButton") {
        if (CamaraSettings* camera = CamaraSettings::Instance.get()) camera->ChangeCamaraFunction();
      }
      break;
    case State::LevelFailed:
      if (btnName == "Retry") {
        SetGameState(State::None);
        // Goes to car selection without the loading page and leaves _iCurrentLevel as it is, so
        // the failed level is still the current one.
        kb::SceneManager::LoadScene("CarSelection");
      } else if (btnName == "Home") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::OnMenuClick, 0);
      } else if (btnName == "More") {
        // The store page opens over the game; the panel must still answer when the player
        // comes back, so the state stays LevelFailed.
        ShowMoreGames();
      }
      break;
    case State::LevelComplete:
      if (btnName == "Next") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::OnNextLevelClick, 0);
      } else if (btnName == "Home") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::OnMenuClick, 0);
      }
      // "Retry" and "Share" have no action on this panel; they leave it answering.
      break;
    case State::Pause:
      if (btnName == "Resume") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::OnResume, 0);
      } else if (btnName == "Retry") {
        SetGameState(State::None);
        // Called directly rather than queued: the state is already LevelFailed when this returns,
        // although the panel opens only 0.25 s later.
        OnRetryClick();
      } else if (btnName == "Home") {
        SetGameState(State::None);
        Invoke(&UI_handlerScript::OnMenuClick, 0);
      } else if (btnName == "SoundOn") {
        SwitchSoundLook();
      } else if (btnName == "More") {
        ShowMoreGames();
      }
      break;
    case State::Tutorial:
      SetGameState(State::None);
      break;
    default:
      break;
  }
}

// In a drive, and over the tutorial, where the HUD is up while the state is None. Not over the
// continue offer, whose countdown would go on under the panel, nor where a panel owns the screen
// (closing the mission there would hand the car back).
bool UI_handlerScript::InstructionAvailable() const {
  if (ContinueOfferOpen()) return false;
  if (GameState() == State::GamePlay) return true;
  // None alone proves little, as it also covers the gaps between panels. The tutorial must be on
  // and the HUD buttons really visible, which rules out the 0.2 s before they appear.
  return GameState() == State::None && go_tutorial && go_tutorial->activeSelf() && go_HUDbuttons &&
         go_HUDbuttons->activeInHierarchy();
}

// Coming back (paused false) changes nothing; the player leaves the panel with Resume. Using the
// button's path also applies its check for an open continue offer.
void UI_handlerScript::OnApplicationPause(bool paused) {
  // The player comes back to the pause panel, not to a car and a clock that went on without
  // them. Panels and the continue offer already hold play, so only a drive is paused.
  if (paused && GameState() == State::GamePlay) OnButtonclick("Pause");
}

// Sends the name of the other gear through the button path, so the change is refused outside play
// and during the continue offer, just like a press.
void UI_handlerScript::SwitchGear() { OnButtonclick(kb::DrivingInput::reverse() ? "Drive" : "Reverse"); }

void UI_handlerScript::SelectGear(bool reverse) {
  // Input, button look and camera are changed together here; setting DrivingInput alone would
  // leave the other two showing the old gear.
  kb::DrivingInput::SetReverse(reverse);
  ShowDriveGear(reverse);
  if (CamaraSettings* camera = CamaraSettings::Instance.get()) {
    if (reverse)
      camera->ReverseCamara();
    else
      camera->Resetcamaraposfordirve();
  }
}

// Flips this HUD's own flag and picture; the stored "GameSound" preference belongs to SoundHandler
// and is not touched. From sound 1 it goes to 0 and shows soundButton[1]; from any other value it
// goes to 1 and shows soundButton[0]. If the list is too short, the flag still flips but the
// picture stays.
void UI_handlerScript::SwitchSoundLook() {
  const bool wasOn = sound == 1;
  sound = wasOn ? 0 : 1;
  const size_t look = wasOn ? 1 : 0;
  if (_SoundOn && look < soundButton.size()) _SoundOn->sprite = soundButton[look];
}

// One button is always the opposite of the other: with reverse false, Drive gets its active sprite
// and selected colour, and Reverse its idle pair.
void UI_handlerScript::ShowDriveGear(bool reverse) {
  ShowGearLook(_goDrive, !reverse, SActivedrive, SdisDrive);
  ShowGearLook(_goReverce, reverse, SActivereverse, SdisReverse);
}

void UI_handlerScript::ShowGearLook(kb::Image* button, bool selected, const std::string& on,
                                    const std::string& off) const {
  if (!button) return;
  button->sprite = selected ? on : off;
  button->color = selected ? SelectedGearColour : IdleGearColour;
}

// One of the two lights is always on after this call; showing neither takes deacivateSignal.
void UI_handlerScript::SetuiSignal(bool val) {
  Show(Greensignal, val);
  Show(RedSignal, !val);
}

void UI_handlerScript::deacivateSignal() {
  Show(Greensignal, false);
  Show(RedSignal, false);
}

// This pair only shows or hides the controls. When a passenger view holds the car, the camera link
// stops the car itself separately through SetCanControl.
void UI_handlerScript::Enablecontrol() { Show(go_CarControls, true); }
void UI_handlerScript::DisableControl() { Show(go_CarControls, false); }

// ---- level complete -----------------------------------------------------------------------

void UI_handlerScript::EnanbleLEvelCompleted() {
  // None together with a held car covers the wait of 2 s and then 0.25 s before the panel opens:
  // the drive buttons and the pause key are not answered meanwhile.
  SetGameState(State::None);
  SetCarControl(false);
  Invoke(&UI_handlerScript::ShowLevelcompleted, kLevelCompleteDelay);
}

void UI_handlerScript::ShowLevelcompleted() {
  // The manager is told twice about a win: the Lvl_Win action here, before the panel, and the
  // LCPage action in CALL_LC once the panel has been opened.
  RunButtonAction(AdManager::Actiontype::Lvl_Win, StaticVAriables::_iCurrentLevel);
  Invoke(&UI_handlerScript::CALL_LC, kLevelEndPanelDelay);
}

void UI_handlerScript::CALL_LC() {
  OpenPanel(go_Levelcompleted, State::LevelComplete);
  DisableHUDcomponents();
  CreditLevelReward();
  ChangeTraffic();
  if (SoundManager* s = SoundManager::staticscript_soundMgr.get()) s->LevelWin();
  RunPageAction(AdManager::PageType::LCPage, StaticVAriables::_iCurrentLevel);
}

void UI_handlerScript::CreditLevelReward() {
  // One level completes once per scene: a second panel opening must not pay twice.
  if (rewardCredited_) return;
  // Raised before the lookup, so a level without an entry counts as settled too and is not tried
  // again.
  rewardCredited_ = true;
  const int level = StaticVAriables::_iCurrentLevel;
  // The level number is used directly as the index: with 25 entries, levels 0 to 24 pay and level
  // 25 ends up here, showing and adding 0 coins.
  if (level < 0 || static_cast<size_t>(level) >= ScoreVal.size()) {
    kb::Log::Error("UI_handlerScript: no reward entry for level ", level, " (ScoreVal has ", ScoreVal.size(),
                   " entries); no coins credited");
    TotalScore = 0;
  } else {
    TotalScore = ScoreVal[static_cast<size_t>(level)];
  }
  if (mtMyscore) mtMyscore->text = std::to_string(TotalScore);
  CallbacksController::AddCoins(TotalScore);
}

void UI_handlerScript::OnNextLevelClick() {
  if (StaticVAriables::_iCurrentLevel <= kLastLevelWithNext) StaticVAriables::_iCurrentLevel += 1;
  // The destination is stored first, because LoadScene names only the loading page.
  StaticVAriables::_SceneToLoad = "CarSelection";
  kb::SceneManager::LoadScene("LoadingScene");
}

// Shared by the Home buttons of the pause, failed and completed panels.
void UI_handlerScript::OnMenuClick() {
  StaticVAriables::_SceneToLoad = "MenuScene";
  kb::SceneManager::LoadScene("LoadingScene");
}

// ---- level failed -------------------------------------------------------------------------

void UI_handlerScript::ShowLevelFailed() {
  // Reached from the countdown, from the offer's Close button and from Retry on the pause panel.
  // The steps above the state test run on every call, so the offer is closed even when the level
  // has already failed.
  AchivementHandlerScript::_ThreeStarCount = 0;
  Show(mg_LifeObj, false);
  // The offer is over: a countdown left running would reopen the sequence once the panel's
  // buttons move the state on.
  isFillingImg = false;
  // A second call, such as Close pressed when the countdown has just run out, stops here;
  // otherwise the fail action and the panel would run twice.
  if (GameState() == State::LevelFailed) return;
  ChangeTraffic();
  // Set before the delay, not with the panel: PreLevelFail_FillImage and OnContinueVideoResult
  // both test for LevelFailed, so a reward arriving during the 0.25 s no longer revives the level.
  SetGameState(State::LevelFailed);
  RunButtonAction(AdManager::Actiontype::Lvl_Fail, StaticVAriables::_iCurrentLevel);
  Invoke(&UI_handlerScript::CALL_LF, kLevelEndPanelDelay);
}

void UI_handlerScript::CALL_LF() {
  SetCarControl(false);
  // Written before the panel opens, so it does not come in with the previous text.
  ShowFailReason();
  OpenPanel(_goLevelfailed, State::LevelFailed);
  DisableHUDcomponents();
  if (SoundManager* s = SoundManager::staticscript_soundMgr.get()) s->LevelFail();
  RunPageAction(AdManager::PageType::LFPage, StaticVAriables::_iCurrentLevel);
}

void UI_handlerScript::ShowFailReason() {
  if (!mtFailReason) return;
  // NoteFailure sets the reason. Retry from pause and a rewarded video put it back to None, so the
  // reason of an earlier, rescued failure does not carry over.
  switch (failReason_) {
    case eFAIL_REASON::Time: mtFailReason->text = "Time ran out."; break;
    case eFAIL_REASON::Traffic: mtFailReason->text = "You hit the traffic."; break;
    case eFAIL_REASON::FailZone: mtFailReason->text = "You drove into a danger zone."; break;
    case eFAIL_REASON::TooClose: mtFailReason->text = "You came too close to the car you were tailing."; break;
    case eFAIL_REASON::TooFar: mtFailReason->text = "You lost the car you were tailing."; break;
    case eFAIL_REASON::None: mtFailReason->text = authoredFailText_; break;
  }
}

// ---- timer label --------------------------------------------------------------------------

int UI_handlerScript::WholeSecondsLeft(float remaining) { return static_cast<int>(std::ceil(remaining)); }

std::string UI_handlerScript::FormatTimer(int minutes, int seconds) {
  // Two ints of at most 11 characters each, the colon and the terminator need 24 bytes, so 32
  // holds every value. Single digits are padded: 1 and 5 give 01:05.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

void UI_handlerScript::Update() {
  const float remaining = LevelManagerScript::GamePlayTimer;
  // At zero or below the label is no longer written and keeps its last text; NoteFailure sets
  // 00:00 when time was the reason.
  if (remaining > 0 && RunTimer) {
    // Rounded up before the split, so 59.2 s left counts as 60 and shows 01:00, and 0.3 s still
    // shows 00:01.
    const int t = WholeSecondsLeft(remaining);
    min = t / 60;
    sec = t % 60;
    if (GameplayTimer) GameplayTimer->text = FormatTimer(min, sec);
  }
  // Kept outside the clock test because the offer has switched RunTimer off. It takes one step per
  // frame: at 0.0045 a step an empty image is full after 223 frames, and the next one gives the
  // level up.
  if (isFillingImg) PreLevelFail_FillImage();
}

// The desktop's pause keys (P, Escape, the controller's Start) take the Pause button's path. Read
// after every Update, so that the exit popup, which also listens for Escape, has seen a drive in
// progress and left the key to the HUD.
void UI_handlerScript::LateUpdate() {
  // OnButtonclick adds the test for the continue offer, so the key does nothing while the offer is
  // open.
  if (GameState() == State::GamePlay && kb::DrivingControls::PauseDown()) OnButtonclick("Pause");
}

// ---- collaborators ------------------------------------------------------------------------

void UI_handlerScript::SetCarControl(bool on) {
  // A scene without any car leaves the controller null, and the HUD flow then goes on without it.
  if (vehicleController) vehicleController->canControl = on;
}

void UI_handlerScript::ChangeTraffic() {
  // Scenes without a level manager, such as a test stage, have no traffic to tell.
  if (LevelManagerScript* level = LevelManagerScript::Instance.get()) level->AIcarStateChange();
}

void UI_handlerScript::RunPageAction(AdManagerTypes::PageType page, int level) {
  // Without the framework manager page and button actions are skipped silently; no panel or state
  // here waits for them.
  if (AdManager* m = AdManager::instance.get()) m->RunActions(page, level, 0);
}

void UI_handlerScript::RunButtonAction(AdManagerTypes::Actiontype action, int level) {
  if (AdManager* m = AdManager::instance.get()) m->RunActions_2(action, level, 0);
}

void UI_handlerScript::ShowMoreGames() {
  // Here a missing manager is logged, since the press would otherwise have no visible effect.
  if (AdManager* m = AdManager::instance.get())
    m->ShowMoreGames();
  else
    kb::Log::Warning("UI_handlerScript: \"More\" needs the framework manager, which is not running");
}

// The strings are the names by which fields and operations are known outside the code, odd
// spellings included, so a renamed member has to keep its string.
KB_REGISTER_COMPONENT(UI_handlerScript) {
  r.Field("GameplayTimer", &UI_handlerScript::GameplayTimer)
      .Field("Gametask", &UI_handlerScript::Gametask)
      .Field("mtMissionInfo", &UI_handlerScript::mtMissionInfo)
      .Field("vehicleController", &UI_handlerScript::vehicleController)
      .Field("MyuibuttonScript", &UI_handlerScript::MyuibuttonScript)
      .Field("go_HUDbuttons", &UI_handlerScript::go_HUDbuttons)
      .Field("go_CarControls", &UI_handlerScript::go_CarControls)
      .Field("go_instruction", &UI_handlerScript::go_instruction)
      .Field("go_tutorial", &UI_handlerScript::go_tutorial)
      .Field("_goPause", &UI_handlerScript::_goPause)
      .Field("_goLevelfailed", &UI_handlerScript::_goLevelfailed)
      .Field("go_Levelcompleted", &UI_handlerScript::go_Levelcompleted)
      .Field("go_AIfollowBar", &UI_handlerScript::go_AIfollowBar)
      .Field("CockpitView", &UI_handlerScript::CockpitView)
      .Field("_goDrive", &UI_handlerScript::_goDrive)
      .Field("_goReverce", &UI_handlerScript::_goReverce)
      .Field("SActivedrive", &UI_handlerScript::SActivedrive)
      .Field("SdisDrive", &UI_handlerScript::SdisDrive)
      .Field("SActivereverse", &UI_handlerScript::SActivereverse)
      .Field("SdisReverse", &UI_handlerScript::SdisReverse)
      .Field("SelectedGearColour", &UI_handlerScript::SelectedGearColour)
      .Field("IdleGearColour", &UI_handlerScript::IdleGearColour)
      .Field("RedSignal", &UI_handlerScript::RedSignal)
      .Field("Greensignal", &UI_handlerScript::Greensignal)
      .Field("_SoundOn", &UI_handlerScript::_SoundOn)
      .Field("soundButton", &UI_handlerScript::soundButton)
      .Field("sound", &UI_handlerScript::sound)
      .Field("min", &UI_handlerScript::min)
      .Field("sec", &UI_handlerScript::sec)
      .Field("RunTimer", &UI_handlerScript::RunTimer)
      .Field("mg_LifeObj", &UI_handlerScript::mg_LifeObj)
      .Field("mtFailReason", &UI_handlerScript::mtFailReason)
      .Field("FillImage", &UI_handlerScript::FillImage)
      .Field("isFillingImg", &UI_handlerScript::isFillingImg)
      .Field("mtMyscore", &UI_handlerScript::mtMyscore)
      .Field("TotalScore", &UI_handlerScript::TotalScore)
      .Field("ScoreVal", &UI_handlerScript::ScoreVal)
      .Operation("OnButtonclick", &UI_handlerScript::OnButtonclick)
      .Operation("OnBtn_Click", &UI_handlerScript::OnBtn_Click)
      .Operation("CloseTutorial", &UI_handlerScript::CloseTutorial)
      .Operation("EnanbleLEvelCompleted", &UI_handlerScript::EnanbleLEvelCompleted)
      .Operation("ShowLevelFailed", &UI_handlerScript::ShowLevelFailed)
      .Operation("Call_AddLife", &UI_handlerScript::Call_AddLife)
      .Operation("OnRetryClick", &UI_handlerScript::OnRetryClick)
      .Operation("Enablecontrol", &UI_handlerScript::Enablecontrol)
      .Operation("DisableControl", &UI_handlerScript::DisableControl)
      .Operation("SetuiSignal", &UI_handlerScript::SetuiSignal)
      .Operation("deacivateSignal", &UI_handlerScript::deacivateSignal)
      // the continue offer's own steps
      .Operation("MakeCarUnControllable", &UI_handlerScript::MakeCarUnControllable)
      .Operation("MakeCarControlsEnable", &UI_handlerScript::MakeCarControlsEnable)
      .Operation("PreLevelFail_FillImage", &UI_handlerScript::PreLevelFail_FillImage)
      .Operation("ResetAfterVidoe", &UI_handlerScript::ResetAfterVidoe)
      // the steps the HUD runs after a delay, by these names
      .Operation("OnShowInstruction", &UI_handlerScript::OnShowInstruction)
      .Operation("CloseInstruction", &UI_handlerScript::CloseInstruction)
      .Operation("ShowTutorial", &UI_handlerScript::ShowTutorial)
      .Operation("ChangeState", &UI_handlerScript::ChangeState)
      .Operation("EnableHUDcomponents", &UI_handlerScript::EnableHUDcomponents)
      .Operation("DisableHUDcomponents", &UI_handlerScript::DisableHUDcomponents)
      .Operation("OnPauseClick", &UI_handlerScript::OnPauseClick)
      .Operation("OnResume", &UI_handlerScript::OnResume)
      .Operation("OnMenuClick", &UI_handlerScript::OnMenuClick)
      .Operation("OnNextLevelClick", &UI_handlerScript::OnNextLevelClick)
      .Operation("ShowLevelcompleted", &UI_handlerScript::ShowLevelcompleted)
      .Operation("CALL_LC", &UI_handlerScript::CALL_LC)
      .Operation("CALL_LF", &UI_handlerScript::CALL_LF);
}

KB_REGISTER_STATICS(UI_handlerScript) {
  // TotalCoins is static, so it is registered under the class name instead of among the
  // component's fields.
  kb::RegisterStaticField("UI_handlerScript", "TotalCoins", &UI_handlerScript::TotalCoins);
}
