#pragma once
// A headless game on the HUD's stage scene: the gameplay HUD template, a player car and the
// scene opener, with the session state and stored settings of a fresh installation.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "hud/UI_handlerScript.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CarController.h"
#include "platform/physics/DrivingInput.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/AchivementHandlerScript.h"
#include "state/StaticVAriables.h"

namespace hudtest {

class HudStage : public ::testing::Test {
 public:
  void SetUp() override {
    StaticVAriables::ResetToDefaults();
    LevelManagerScript::GamePlayTimer = 0;
    AchivementHandlerScript::_ThreeStarCount = 0;
    kb::DrivingInput::SetReverse(false);
    kb::app::HostOptions options;
    options.dataRoots = {KB_TEST_FIXTURES_DIR "/hud", KB_SOURCE_DATA_DIR};
    host = std::make_unique<kb::app::GameHost>(options);
  }
  void TearDown() override { host.reset(); }

  // Boots the stage and runs its first frame; `tutorialSeen` stores "Tutorial" first.
  void Boot(bool tutorialSeen = true) {
    if (tutorialSeen) kb::Prefs::SetInt("Tutorial", 1);
    ASSERT_TRUE(host->Boot("HudStage"));
    hud = UI_handlerScript::Instance.get();
    ASSERT_NE(hud, nullptr);
    car = hud->vehicleController;
    ASSERT_NE(car, nullptr);
  }
  // Boots and plays through the instruction panel into play with the HUD shown.
  void BootIntoPlay() {
    Boot(true);
    Seconds(1.0);
    ASSERT_EQ(State(), eGAME_STATE::Instruction);
    hud->OnButtonclick("Close");
    Seconds(0.5);
    ASSERT_EQ(State(), eGAME_STATE::GamePlay);
  }

  void Frames(int n) { host->Frames(n); }
  void Seconds(double s) { host->RunFor(s); }
  static eGAME_STATE State() { return StaticVAriables::mGameState; }
  static bool Active(kb::GameObject* g) { return g && g->activeInHierarchy(); }
  static std::string SceneName() { return kb::SceneManager::GetActiveScene().name(); }
  float Fill() const { return hud->FillImage->fillAmount; }
  // The gear asked of the car, and the D and R buttons showing it.
  void ExpectGearShown(bool reverse) const {
    EXPECT_EQ(kb::DrivingInput::reverse(), reverse);
    EXPECT_EQ(hud->_goDrive->color, reverse ? hud->IdleGearColour : hud->SelectedGearColour);
    EXPECT_EQ(hud->_goReverce->color, reverse ? hud->SelectedGearColour : hud->IdleGearColour);
    EXPECT_EQ(hud->_goDrive->sprite, reverse ? hud->SdisDrive : hud->SActivedrive);
    EXPECT_EQ(hud->_goReverce->sprite, reverse ? hud->SActivereverse : hud->SdisReverse);
  }

  std::unique_ptr<kb::app::GameHost> host;
  UI_handlerScript* hud = nullptr;
  kb::CarController* car = nullptr;
};

}  // namespace hudtest
