/*
 * Checks the HUD's behaviour on the stage scene, largely by calling its handlers and letting
 * simulated time run. A table of state, button and effect covers the button handler; the other
 * tests follow the gear, level start, pausing, signals, level completion and failure, and the
 * timer label. One static game state ties them together: a button is answered according to it, a
 * moving panel holds it at None, and the panel's own state arrives once it has settled. Tests
 * therefore let time pass between presses, and several look just before and just after a delay to
 * pin its length.
 */
#include <functional>

#include "HudTestSupport.h"
#include "camera/CamaraSettings.h"
#include "platform/input/InputSystem.h"

namespace hudtest {
namespace {

using S = eGAME_STATE;

// ---- the state table: state x button -> effect ----------------------------------------------

struct ButtonCase {
  // Written straight into the game state, so a row needs no walk to that panel.
  S from;
  const char* name;
  S right_after;  // the state as the handler leaves it
  double then;    // seconds run before `check`
  // Takes the fixture as an argument because the table is built before a test object exists.
  std::function<void(HudStage&)> check;
};

// HudStage already derives from testing::Test, so the parameter comes in through
// WithParamInterface alone; TestWithParam would bring a second Test base.
class HudButtons : public HudStage, public ::testing::WithParamInterface<ButtonCase> {};

// GoogleTest needs unique names of letters, digits and underscores. State and button can repeat,
// so the row index is added: the first row ends in _Close_0.
std::string CaseName(const ::testing::TestParamInfo<ButtonCase>& info) {
  return std::to_string(static_cast<int>(info.param.from)) + "_" + info.param.name + "_" + std::to_string(info.index);
}

TEST_P(HudButtons, ActsOnlyOnTheNamesOfItsState) {
  const ButtonCase& c = GetParam();
  BootIntoPlay();
  StaticVAriables::_iCurrentLevel = 7;
  // Replaces the state alone: the panels stay as play left them, so the row tests the state check
  // and not what is visible.
  StaticVAriables::mGameState = c.from;
  hud->OnButtonclick(c.name);
  // Read before a frame runs: a row going from a panel's state to None shows that the handler
  // locks out a second press at once, not when the panel starts to move.
  EXPECT_EQ(State(), c.right_after) << "right after " << c.name;
  Seconds(c.then);
  c.check(*this);
}

void Nothing(HudStage&) {}
auto StateIs(S s) {
  return [s](HudStage&) { EXPECT_EQ(HudStage::State(), s); };
}
// Scene changes have two stages: the loading scene is active while the real destination waits in
// _SceneToLoad. The captured pointer stays valid because the table passes string literals.
auto LoadsThroughLoadingScreen(const char* target) {
  return [target](HudStage&) {
    EXPECT_EQ(HudStage::SceneName(), "LoadingScene");
    EXPECT_EQ(StaticVAriables::_SceneToLoad, target);
  };
}

// A row whose third column repeats the first is a refused name, apart from Reverse and Drive in
// play and SoundOn on the pause panel, which act without changing the state.
const ButtonCase kButtonCases[] = {
    // Instruction panel.
    {S::Instruction, "Close", S::None, 0.5,
     [](HudStage& t) {
       EXPECT_TRUE(t.hud->RunTimer);
       EXPECT_EQ(HudStage::State(), S::GamePlay);
       EXPECT_TRUE(t.car->canControl);
       EXPECT_FALSE(HudStage::Active(t.hud->go_instruction));
       EXPECT_TRUE(HudStage::Active(t.hud->go_HUDbuttons));
     }},
    {S::Instruction, "Pause", S::Instruction, 0.5, StateIs(S::Instruction)},
    // Play.
    {S::GamePlay, "Pause", S::None, 1.0,
     [](HudStage& t) {
       EXPECT_EQ(HudStage::State(), S::Pause);
       EXPECT_TRUE(HudStage::Active(t.hud->_goPause));
       EXPECT_FALSE(HudStage::Active(t.hud->go_HUDbuttons));
       EXPECT_FALSE(t.car->canControl);
     }},
    {S::GamePlay, "Reverse", S::GamePlay, 0, [](HudStage& t) { t.ExpectGearShown(true); }},
    {S::GamePlay, "Drive", S::GamePlay, 0, [](HudStage& t) { t.ExpectGearShown(false); }},
    {S::GamePlay, "Resume", S::GamePlay, 0.5, StateIs(S::GamePlay)},
    {S::GamePlay, "Retry", S::GamePlay, 0.5, StateIs(S::GamePlay)},
    {S::GamePlay, "Next", S::GamePlay, 0.5, StateIs(S::GamePlay)},
    // Level failed.
    {S::LevelFailed, "Retry", S::None, 0.1, [](HudStage&) { EXPECT_EQ(HudStage::SceneName(), "CarSelection"); }},
    {S::LevelFailed, "Home", S::None, 0.1, LoadsThroughLoadingScreen("MenuScene")},
    {S::LevelFailed, "More", S::LevelFailed, 0.1, StateIs(S::LevelFailed)},
    {S::LevelFailed, "Next", S::LevelFailed, 0.1, StateIs(S::LevelFailed)},
    // Level complete.
    {S::LevelComplete, "Next", S::None, 0.1,
     [](HudStage& t) {
       LoadsThroughLoadingScreen("CarSelection")(t);
       EXPECT_EQ(StaticVAriables::_iCurrentLevel, 8);
     }},
    {S::LevelComplete, "Home", S::None, 0.1, LoadsThroughLoadingScreen("MenuScene")},
    {S::LevelComplete, "Retry", S::LevelComplete, 0.1, StateIs(S::LevelComplete)},
    {S::LevelComplete, "Share", S::LevelComplete, 0.1, StateIs(S::LevelComplete)},
    {S::LevelComplete, "Resume", S::LevelComplete, 0.1, StateIs(S::LevelComplete)},
    // Pause panel.
    {S::Pause, "Resume", S::None, 0.5,
     [](HudStage& t) {
       EXPECT_EQ(HudStage::State(), S::GamePlay);
       EXPECT_TRUE(t.car->canControl);
       EXPECT_TRUE(HudStage::Active(t.hud->go_HUDbuttons));
       EXPECT_TRUE(HudStage::Active(t.hud->go_CarControls));
     }},
    {S::Pause, "Retry", S::LevelFailed, 0.5,
     [](HudStage& t) {
       EXPECT_EQ(HudStage::State(), S::LevelFailed);
       EXPECT_TRUE(HudStage::Active(t.hud->_goLevelfailed));
       EXPECT_FALSE(HudStage::Active(t.hud->_goPause));
       EXPECT_EQ(kb::Time::timeScale(), 1.f);
     }},
    {S::Pause, "Home", S::None, 0.1, LoadsThroughLoadingScreen("MenuScene")},
    {S::Pause, "SoundOn", S::Pause, 0,
     [](HudStage& t) {
       EXPECT_EQ(t.hud->sound, 1);
       EXPECT_EQ(t.hud->_SoundOn->sprite, t.hud->soundButton[0]);
     }},
    {S::Pause, "More", S::Pause, 0.1, StateIs(S::Pause)},
    {S::Pause, "Drive", S::Pause, 0, [](HudStage&) { EXPECT_FALSE(kb::DrivingInput::reverse()); }},
    // Tutorial: any name ends it.
    {S::Tutorial, "Anything", S::None, 0, Nothing},
    {S::Tutorial, "Pause", S::None, 0, Nothing},
    // "Instruction" opens the panel from a drive (and over the tutorial,
    // hud_tutorial_real_map.ks); elsewhere it would hand the car back when the panel closes.
    {S::GamePlay, "Instruction", S::None, 1.0,
     [](HudStage& t) {
       EXPECT_EQ(HudStage::State(), S::Instruction);
       EXPECT_TRUE(HudStage::Active(t.hud->go_instruction));
       EXPECT_FALSE(t.car->canControl);
     }},
    {S::Pause, "Instruction", S::Pause, 1.0, StateIs(S::Pause)},
    {S::LevelComplete, "Instruction", S::LevelComplete, 1.0, StateIs(S::LevelComplete)},
    {S::LevelFailed, "Instruction", S::LevelFailed, 1.0, StateIs(S::LevelFailed)},
    {S::None, "Instruction", S::None, 1.0, StateIs(S::None)},
    // While a panel moves the state is None: nothing answers.
    {S::None, "Pause", S::None, 0.5, StateIs(S::None)},
    {S::None, "Resume", S::None, 0.5, StateIs(S::None)},
    {S::None, "Next", S::None, 0.5, StateIs(S::None)},
    {S::None, "Retry", S::None, 0.5, [](HudStage&) { EXPECT_EQ(HudStage::SceneName(), "HudStage"); }},
};

INSTANTIATE_TEST_SUITE_P(StateTable, HudButtons, ::testing::ValuesIn(kButtonCases), CaseName);

// ---- the gear ------------------------------------------------------------------------------------

// R and the controller's B, as the keyboard and the controller give them to the game.
void Tap(HudStage& t, const char* key) {
  // One frame down and one frame up: without the release, a second Tap of the same key would not
  // be a new press.
  t.host->input().SetKey(key, true);
  t.Frames(1);
  t.host->input().SetKey(key, false);
  t.Frames(1);
}

TEST_F(HudStage, TheGearKeysTakeTheGearButtonsPathWhileDriving) {
  BootIntoPlay();
  ExpectGearShown(false);
  // Both keys toggle: R goes from drive to reverse, and B brings drive back.
  Tap(*this, "R");
  ExpectGearShown(true);
  Tap(*this, "Gamepad B");
  ExpectGearShown(false);

  hud->OnButtonclick("Pause");
  Seconds(1);
  ASSERT_EQ(State(), S::Pause);
  // The pause state ignores the gear keys, so drive is still selected when play resumes and B then
  // selects reverse.
  Tap(*this, "R");
  ExpectGearShown(false);
  hud->OnButtonclick("Resume");
  Seconds(0.5);
  Tap(*this, "Gamepad B");
  ExpectGearShown(true);
  Frames(1);
  EXPECT_TRUE(car->reverseGear);
}

// Drawn over the dark gear box, the selected button must stand out as the lit one.
TEST_F(HudStage, TheSelectedGearDrawsFarBrighterThanTheOther) {
  BootIntoPlay();
  // Luma weights that add up to 1, scaled by alpha. If the selected button is opaque white and
  // scores 1, white at alpha 0.3 passes the factor of three (0.9) and at 0.4 fails (1.2).
  auto drawn = [](kb::Color c) { return (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * c.a; };
  EXPECT_GT(drawn(hud->_goDrive->color), 3 * drawn(hud->_goReverce->color));
}

// ---- level start ------------------------------------------------------------------------------

TEST_F(HudStage, FirstRunOpensInstructionsThenTutorialThenPlay) {
  Boot(false);
  EXPECT_EQ(State(), S::GamePlay);  // the first 0.2 s belong to play, with the label frozen
  EXPECT_FALSE(hud->RunTimer);
  EXPECT_FALSE(Active(hud->go_instruction));
  // Just past the 0.2 s delay: the panel is up but still moving, so the state is None; at about 1
  // s in all it has settled.
  Seconds(0.21);
  EXPECT_TRUE(Active(hud->go_instruction));
  EXPECT_EQ(State(), S::None);
  EXPECT_FALSE(car->canControl);
  Seconds(0.8);
  EXPECT_EQ(State(), S::Instruction);

  hud->OnButtonclick("Close");
  // After Close the steps come apart: no tutorial at 0.35 s, the tutorial by 0.45 s, the HUD
  // buttons by 0.7 s.
  Seconds(0.35);
  EXPECT_FALSE(Active(hud->go_tutorial));
  Seconds(0.1);
  EXPECT_TRUE(Active(hud->go_tutorial));
  EXPECT_FALSE(Active(hud->go_HUDbuttons));
  Seconds(0.25);
  EXPECT_TRUE(Active(hud->go_HUDbuttons));
  EXPECT_EQ(State(), S::None);  // play waits for the tutorial's OK
  EXPECT_FALSE(car->canControl);

  ASSERT_TRUE(kb::UiSystem::Current());
  // Presses the button through the UI system, so its wiring in the scene is tested along with the
  // handler.
  EXPECT_EQ(kb::UiSystem::Current()->PressByName("OK"), kb::PressResult::Pressed);
  Frames(2);
  EXPECT_EQ(kb::Prefs::GetInt("Tutorial", 0), 1);
  EXPECT_EQ(State(), S::GamePlay);
  EXPECT_TRUE(car->canControl);
  Seconds(0.5);
  EXPECT_FALSE(Active(hud->go_tutorial));
}

TEST_F(HudStage, LaterRunsGoStraightToPlayAndShowTheHudAFifthOfASecondLater) {
  Boot(true);
  Seconds(1.0);
  hud->OnButtonclick("Close");
  Frames(1);
  EXPECT_EQ(State(), S::GamePlay);
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(Active(hud->go_HUDbuttons));
  Seconds(0.21);
  EXPECT_TRUE(Active(hud->go_HUDbuttons));
  EXPECT_TRUE(Active(hud->go_CarControls));
  EXPECT_FALSE(Active(hud->go_tutorial));
}

TEST_F(HudStage, ThePauseButtonPressedTwiceQuicklyActsOnce) {
  BootIntoPlay();
  int look = hud->sound;
  hud->OnButtonclick("Pause");
  // The first press left the state at None, so this one finds no answer.
  hud->OnButtonclick("Pause");
  Seconds(1.0);
  EXPECT_EQ(State(), S::Pause);
  // Two switches would bring the look back to where it began, which is why a difference proves a
  // single one.
  EXPECT_NE(hud->sound, look);  // one pause, one switch of the look
}

TEST_F(HudStage, LosingTheWindowPausesADriveButNoPanel) {
  Boot();
  Seconds(1.0);
  hud->OnApplicationPause(true);  // on the instruction panel: it stays
  Seconds(1.0);
  EXPECT_EQ(State(), S::Instruction);
  hud->OnButtonclick("Close");
  Seconds(0.5);
  hud->OnApplicationPause(false);
  Seconds(1.0);
  EXPECT_EQ(State(), S::GamePlay);
  hud->OnApplicationPause(true);
  Seconds(1.0);
  EXPECT_EQ(State(), S::Pause);
  EXPECT_TRUE(Active(hud->_goPause));
  hud->OnApplicationPause(false);  // coming back leaves the pause panel up
  Seconds(0.5);
  EXPECT_EQ(State(), S::Pause);
}

TEST_F(HudStage, TheSoundLookAlternatesWithEveryPause) {
  BootIntoPlay();
  std::vector<std::string> looks;
  // Three rounds are needed to see the look return to the first sprite after the second.
  for (int i = 0; i < 3; ++i) {
    hud->OnButtonclick("Pause");
    Seconds(1.0);
    looks.push_back(hud->_SoundOn->sprite);
    hud->OnButtonclick("Resume");
    Seconds(0.5);
    ASSERT_EQ(State(), S::GamePlay);
  }
  EXPECT_EQ(looks[0], hud->soundButton[0]);
  EXPECT_EQ(looks[1], hud->soundButton[1]);
  EXPECT_EQ(looks[2], hud->soundButton[0]);
}

// ---- signals and controls ---------------------------------------------------------------------

TEST_F(HudStage, SignalIconsShowOneColourOrNone) {
  BootIntoPlay();
  hud->SetuiSignal(true);
  EXPECT_TRUE(Active(hud->Greensignal));
  EXPECT_FALSE(Active(hud->RedSignal));
  hud->SetuiSignal(false);
  EXPECT_FALSE(Active(hud->Greensignal));
  EXPECT_TRUE(Active(hud->RedSignal));
  hud->deacivateSignal();
  EXPECT_FALSE(Active(hud->Greensignal));
  EXPECT_FALSE(Active(hud->RedSignal));
  hud->DisableControl();
  EXPECT_FALSE(Active(hud->go_CarControls));
  hud->Enablecontrol();
  EXPECT_TRUE(Active(hud->go_CarControls));
}

// ---- level complete ---------------------------------------------------------------------------

TEST_F(HudStage, CompletingLevelSevenCreditsItsRewardOnceWhenThePanelOpens) {
  BootIntoPlay();
  StaticVAriables::_iCurrentLevel = 7;
  // The reward table is indexed by the level number itself, so entry 7 belongs to level 7.
  hud->ScoreVal[7] = 250;
  kb::Prefs::SetInt("TotalCoins", 1000);
  StaticVAriables::mGameState = S::None;  // as the rules leave it
  hud->EnanbleLEvelCompleted();
  EXPECT_FALSE(car->canControl);
  // The panel opens between 2.2 and 2.3 s after the call, and the coins follow that moment: 1000
  // before it, 1250 after.
  Seconds(2.2);
  EXPECT_FALSE(Active(hud->go_Levelcompleted));
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 1000);
  Seconds(0.1);
  EXPECT_TRUE(Active(hud->go_Levelcompleted));
  EXPECT_FALSE(Active(hud->go_HUDbuttons));
  EXPECT_EQ(hud->mtMyscore->text, "250");
  EXPECT_EQ(hud->TotalScore, 250);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 1250);
  Seconds(1.0);
  EXPECT_EQ(State(), S::LevelComplete);

  hud->CALL_LC();  // a second opening must not pay again
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 1250);
}

TEST_F(HudStage, ALevelWithoutARewardEntryCreditsNothingAndGoesOn) {
  BootIntoPlay();
  // Level 99 has no entry in the reward table; the score falls back to 0 and the panel still runs
  // to its end state.
  StaticVAriables::_iCurrentLevel = 99;
  kb::Prefs::SetInt("TotalCoins", 300);
  hud->CALL_LC();
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins", 0), 300);
  EXPECT_EQ(hud->mtMyscore->text, "0");
  Seconds(1.0);
  EXPECT_EQ(State(), S::LevelComplete);
}

TEST_F(HudStage, NextMovesOnUpToLevelTwentyFiveThenReplaysIt) {
  const struct {
    // 25 is where counting stops, not a ceiling: 24 becomes 25, 25 repeats, and 30 is left alone
    // instead of being pulled down.
    int level, next;
  } cases[] = {{1, 2}, {24, 25}, {25, 25}, {30, 30}};
  Boot();
  for (const auto& c : cases) {
    StaticVAriables::_iCurrentLevel = c.level;
    hud->OnNextLevelClick();
    EXPECT_EQ(StaticVAriables::_iCurrentLevel, c.next) << "level " << c.level;
    EXPECT_EQ(StaticVAriables::_SceneToLoad, "CarSelection");
  }
}

// ---- level failed -----------------------------------------------------------------------------

TEST_F(HudStage, TheLevelFailedSequenceRunsOncePerScreen) {
  BootIntoPlay();
  AchivementHandlerScript::_ThreeStarCount = 4;
  StaticVAriables::mGameState = S::None;
  hud->ShowLevelFailed();
  EXPECT_EQ(State(), S::LevelFailed);
  EXPECT_EQ(AchivementHandlerScript::_ThreeStarCount, 0);
  // The panel is scheduled, not opened in the call, so the pending invoke is the evidence here.
  EXPECT_TRUE(hud->IsInvoking(&UI_handlerScript::CALL_LF));
  Seconds(0.3);
  EXPECT_TRUE(Active(hud->_goLevelfailed));
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(Active(hud->go_HUDbuttons));

  // A second call still resets the count and hides the offer, but opens nothing again.
  AchivementHandlerScript::_ThreeStarCount = 2;
  hud->mg_LifeObj->SetActive(true);
  hud->ShowLevelFailed();
  EXPECT_EQ(AchivementHandlerScript::_ThreeStarCount, 0);
  EXPECT_FALSE(Active(hud->mg_LifeObj));
  // No new schedule: the opening is guarded, while the count reset and the hiding of the offer run
  // again.
  EXPECT_FALSE(hud->IsInvoking(&UI_handlerScript::CALL_LF));
  EXPECT_EQ(State(), S::LevelFailed);
}

TEST_F(HudStage, RetryOnThePausePanelLeadsToTheLevelFailedPanelNotARestart) {
  BootIntoPlay();
  hud->OnButtonclick("Pause");
  Seconds(1.0);
  ASSERT_EQ(State(), S::Pause);
  ASSERT_TRUE(kb::UiSystem::Current());
  EXPECT_EQ(kb::UiSystem::Current()->PressByName("Retry"), kb::PressResult::Pressed);
  Seconds(1.0);
  // Retry on the pause panel stays in the scene; the same name pressed in the LevelFailed state
  // leaves for the car page.
  EXPECT_EQ(SceneName(), "HudStage");
  EXPECT_EQ(State(), S::LevelFailed);
  EXPECT_TRUE(Active(hud->_goLevelfailed));
  EXPECT_EQ(kb::UiSystem::Current()->PressByName("Retry"), kb::PressResult::Pressed);
  Frames(2);
  EXPECT_EQ(SceneName(), "CarSelection");
}

// ---- timer label ------------------------------------------------------------------------------

TEST(HudTimerLabel, ShowsWholeSecondsRoundedUpAsMinutesAndSeconds) {
  const struct {
    float remaining;
    const char* label;
  } cases[] = {
      {65.2f, "01:06"}, {0.4f, "00:01"}, {125.f, "02:05"}, {59.1f, "01:00"}, {60.f, "01:00"},
      {59.f, "00:59"},  {0.001f, "00:01"}, {1.f, "00:01"}, {600.f, "10:00"}, {6000.f, "100:00"},
  };
  for (const auto& c : cases) {
    // Rounding up comes before the split: 65.2 becomes 66, so 1 and 6; 59.1 becomes 60 and carries
    // into 01:00. Minutes are padded to two digits and not cut, so 6000 gives 100:00.
    const int t = UI_handlerScript::WholeSecondsLeft(c.remaining);
    EXPECT_EQ(UI_handlerScript::FormatTimer(t / 60, t % 60), c.label) << c.remaining;
  }
}

TEST_F(HudStage, TheTimerLabelFollowsTheLevelTimerOnlyWhileOnAndAboveZero) {
  BootIntoPlay();
  LevelManagerScript::GamePlayTimer = 65.2f;
  Frames(1);
  EXPECT_EQ(hud->GameplayTimer->text, "01:06");
  EXPECT_EQ(hud->min, 1);
  EXPECT_EQ(hud->sec, 6);
  // At zero and below the label keeps its last text, so 01:06 stays until a positive time is shown
  // with RunTimer on.
  LevelManagerScript::GamePlayTimer = 0;
  Frames(1);
  EXPECT_EQ(hud->GameplayTimer->text, "01:06");
  LevelManagerScript::GamePlayTimer = -3;
  Frames(1);
  EXPECT_EQ(hud->GameplayTimer->text, "01:06");
  hud->RunTimer = false;
  LevelManagerScript::GamePlayTimer = 12;
  Frames(1);
  EXPECT_EQ(hud->GameplayTimer->text, "01:06");
  hud->RunTimer = true;
  Frames(1);
  EXPECT_EQ(hud->GameplayTimer->text, "00:12");
}

TEST_F(HudStage, TheLabelStaysFrozenBeforeTheInstructionsAreClosed) {
  // Set before the boot, so the label has 90 s available the whole time; what holds it back is
  // RunTimer, which Close switches on.
  LevelManagerScript::GamePlayTimer = 90;
  Boot();
  const std::string before = hud->GameplayTimer->text;
  Seconds(1.0);
  EXPECT_EQ(hud->GameplayTimer->text, before);
  hud->OnButtonclick("Close");
  Frames(1);
  EXPECT_EQ(hud->GameplayTimer->text, "01:30");
}

}  // namespace
}  // namespace hudtest
