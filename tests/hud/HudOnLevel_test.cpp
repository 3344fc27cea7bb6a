// The HUD on a real level: the level manager's set-up, its car, its clock and its traffic,
// with the gameplay HUD put into the map scene as the maps carry it.

#include <gtest/gtest.h>

#include <memory>

#include "app/GameHost.h"
#include "hud/UI_handlerScript.h"
#include "missions/LevelManagerScript.h"
#include "missions/LevelObjects.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CarController.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {

using S = eGAME_STATE;

// Boots a real map for level 1 in place of the stage scene. The level number is a static set
// before the boot, and the HUD is added from its template afterwards; one frame then runs before
// both singletons are read.
class HudOnLevel : public ::testing::Test {
 public:
  void SetUp() override {
    StaticVAriables::ResetToDefaults();
    LevelManagerScript::GamePlayTimer = 0;
    kb::app::HostOptions options;
    options.dataRoots = {KB_TEST_FIXTURES_DIR "/levels", KB_SOURCE_DATA_DIR};
    host = std::make_unique<kb::app::GameHost>(options);
    kb::Prefs::SetInt("Tutorial", 1);
    StaticVAriables::_iCurrentLevel = 1;
    ASSERT_TRUE(host->Boot("City1"));
    ASSERT_NE(kb::Instantiate("GameplayHud"), nullptr);
    host->Frames(1);
    hud = UI_handlerScript::Instance.get();
    level = LevelManagerScript::Instance.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->_goPlayerCar, nullptr);
  }
  void IntoPlay() {
    // Close is answered in the Instruction state, so the opening panel gets a second to arrive
    // first; the half second after it covers the panel leaving.
    host->RunFor(1.0);
    ASSERT_EQ(StaticVAriables::mGameState, S::Instruction);
    hud->OnButtonclick("Close");
    host->RunFor(0.5);
    ASSERT_EQ(StaticVAriables::mGameState, S::GamePlay);
  }
  bool TrafficPaused() const {
    // An empty list would fall through the loop and count as paused, so the list is required to
    // hold something.
    EXPECT_FALSE(level->ChildObj.empty());
    // One moving follower is enough for false: a true result means all stand still, a false one
    // that at least one drives.
    for (kb::WaypointFollower* f : level->ChildObj)
      if (!f->paused()) return false;
    return true;
  }
  void SetTimeLeft(float seconds) {
    // Written to all targets, so the time holds whichever of them the level reads.
    for (LevelObjects* o : level->_LevelTargetsobjects) o->_iTimeforLevel = seconds;
  }

  std::unique_ptr<kb::app::GameHost> host;
  UI_handlerScript* hud = nullptr;
  LevelManagerScript* level = nullptr;
};

TEST_F(HudOnLevel, TheHudDrivesTheLevelsCarMissionTextAndTraffic) {
  EXPECT_EQ(hud->vehicleController, level->_goPlayerCar->GetComponent<kb::CarController>());
  EXPECT_EQ(hud->Gametask->text, level->GetTargetText());
  EXPECT_FALSE(hud->Gametask->text.empty());
  EXPECT_EQ(hud->mtMissionInfo->text, level->GetTargetText()) << "the mission panel tells the same";
  host->RunFor(1.0);
  EXPECT_TRUE(TrafficPaused());
  EXPECT_FALSE(hud->vehicleController->canControl);
  hud->OnButtonclick("Close");
  host->RunFor(0.5);
  EXPECT_FALSE(TrafficPaused());
  EXPECT_TRUE(hud->vehicleController->canControl);

  hud->OnButtonclick("Pause");
  host->RunFor(1.0);
  EXPECT_TRUE(TrafficPaused());
  const float frozen = LevelManagerScript::GamePlayTimer;
  host->RunFor(1.0);
  EXPECT_EQ(LevelManagerScript::GamePlayTimer, frozen);  // no clock while paused
}

TEST_F(HudOnLevel, AContinueAfterAVideoPlaysOnWithAtLeastTwentySeconds) {
  const struct {
    // A nearly spent clock of 0.5 is raised to 20, while 80 is above that floor and stays as it
    // is.
    float left, after;
  } cases[] = {{0.5f, 20.f}, {80.f, 80.f}};
  IntoPlay();
  for (const auto& c : cases) {
    SetTimeLeft(c.left);
    StaticVAriables::mGameState = S::None;  // as the rules leave it on a failure
    hud->Call_AddLife();
    host->RunFor(0.2);
    ASSERT_TRUE(hud->isFillingImg);
    // The result is handled inside this call: state, clock, car and traffic are checked before
    // another frame runs.
    hud->OnContinueVideoResult(true);
    EXPECT_EQ(StaticVAriables::mGameState, S::GamePlay) << c.left;
    EXPECT_NEAR(LevelManagerScript::GamePlayTimer, c.after, 0.05f) << c.left;
    EXPECT_TRUE(hud->vehicleController->canControl);
    EXPECT_FALSE(TrafficPaused());
    host->Frames(1);
    // The label rounds up, so a clock just below 20 still reads 00:20 and one just below 80 reads
    // 01:20.
    const int t = UI_handlerScript::WholeSecondsLeft(LevelManagerScript::GamePlayTimer);
    EXPECT_EQ(hud->GameplayTimer->text, UI_handlerScript::FormatTimer(t / 60, t % 60));
  }
}

TEST_F(HudOnLevel, TheLevelFailedPanelStopsTheTraffic) {
  IntoPlay();
  StaticVAriables::mGameState = S::None;
  hud->Call_AddLife();
  host->RunFor(0.2);
  EXPECT_FALSE(TrafficPaused());  // the offer leaves the traffic moving
  // The offer's Close goes through OnBtn_Click, not the state-driven OnButtonclick, and turning
  // the offer down leads to the failed panel.
  hud->OnBtn_Click("Close");
  host->RunFor(0.5);
  EXPECT_EQ(StaticVAriables::mGameState, S::LevelFailed);
  EXPECT_TRUE(TrafficPaused());
}

}  // namespace
