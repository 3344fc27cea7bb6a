// The player car is built from its template beside the level, so the level manager, the HUD
// and the follow camera hold it by handles: once it is taken away they read it as gone and
// the level's buttons still answer.

#include <gtest/gtest.h>

#include <memory>

#include "app/GameHost.h"
#include "hud/UI_handlerScript.h"
#include "missions/LevelManagerScript.h"
#include "platform/animation/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CarController.h"
#include "platform/storage/Prefs.h"
#include "state/StaticVAriables.h"

namespace {

TEST(PlayerCarGone, TheLevelTheHudAndTheCameraLetGoOfIt) {
  StaticVAriables::ResetToDefaults();
  LevelManagerScript::GamePlayTimer = 0;
  kb::app::HostOptions options;
  options.dataRoots = {KB_TEST_FIXTURES_DIR "/levels", KB_SOURCE_DATA_DIR};
  kb::app::GameHost host(options);
  kb::Prefs::SetInt("Tutorial", 1);
  StaticVAriables::_iCurrentLevel = 1;
  ASSERT_TRUE(host.Boot("City1"));
  ASSERT_NE(kb::Instantiate("GameplayHud"), nullptr);
  host.RunFor(1.0);
  UI_handlerScript* hud = UI_handlerScript::Instance.get();
  LevelManagerScript* level = LevelManagerScript::Instance.get();
  auto* rig = host.engine().FindObjectOfType<kb::FollowCameraRig>();
  ASSERT_TRUE(hud && level && rig);
  ASSERT_NE(hud->vehicleController, nullptr);
  ASSERT_EQ(rig->target, &level->_goPlayerCar->transform());
  hud->OnButtonclick("Close");
  host.RunFor(0.5);
  ASSERT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);

  kb::Destroy(level->_goPlayerCar.get());
  host.Frames(1);
  EXPECT_EQ(level->_goPlayerCar, nullptr);
  EXPECT_EQ(hud->vehicleController, nullptr);
  EXPECT_EQ(rig->target, nullptr);
  // Pausing and resuming hand the car's control back and forth; with no car they still work.
  hud->OnButtonclick("Pause");
  host.RunFor(1.0);
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::Pause);
  hud->OnButtonclick("Resume");
  host.RunFor(1.0);
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
}

}  // namespace
