// The real maps' traffic over minutes of play: every car keeps going round its loop (lights
// and the obstacle stop hold cars for a while, never for good), and cars do wait at red lights.

#include <gtest/gtest.h>

#include <map>

#include "app/GameHost.h"
#include "hud/UI_handlerScript.h"
#include "missions/AI_Followrscript.h"
#include "missions/AI_behaviourCar.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/storage/SettingsStore.h"
#include "state/StaticVAriables.h"

namespace {

struct Watch {
  kb::GameObject* car;
  kb::Vector3 last;
  float still = 0;      // seconds without moving, now
  float longest = 0;    // the longest such stretch
  bool waited = false;  // its obstacle stop held it at some point
};

TEST(MapTraffic, KeepsMovingAndWaitsAtRedLights) {
  struct Case {
    const char* scene;
    int level;
  };
  for (Case c : {Case{"City1", 21}, Case{"City1", 19}, Case{"Village1", 16}, Case{"Village1", 23}}) {
    SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
    kb::Log::SetEnabled(false);
    StaticVAriables::ResetToDefaults();
    StaticVAriables::_iCurrentLevel = c.level;
    kb::app::HostOptions options;
    options.dataRoots = {KB_SOURCE_DATA_DIR};
    options.frameTime = 0.02;
    kb::app::GameHost host(options);
    host.settings().SetInt("Tutorial", 1);
    ASSERT_TRUE(host.Boot(c.scene));
    for (int i = 0; i < 70; ++i) host.engine().Step();
    ASSERT_NE(UI_handlerScript::Instance.get(), nullptr);
    UI_handlerScript::Instance->OnButtonclick("Close");
    for (int i = 0; i < 30; ++i) host.engine().Step();
    ASSERT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    // The player's car stays at its start, off every loop; the clock must not end the level.
    for (LevelObjects* o : LevelManagerScript::Instance->_LevelTargetsobjects) o->_iTimeforLevel = 1e6f;
    // Nor may it lose the car it is meant to tail.
    if (auto* follower = LevelManagerScript::Instance->_goPlayerCar->GetComponent<AI_Followrscript>())
      follower->SetEnabled(false);

    std::vector<Watch> cars;
    for (auto* f : LevelManagerScript::Instance->_goCurrentLevelObject->GetComponentsInChildren<kb::WaypointFollower>())
      if (f->gameObject()->name() != "AiCar") cars.push_back({f->gameObject(), f->transform().position()});
    ASSERT_FALSE(cars.empty());
    const float dt = 0.02f;
    for (int frame = 0; frame < 100 * 50; ++frame) {
      host.engine().Step();
      for (Watch& w : cars) {
        kb::Vector3 at = w.car->transform().position();
        w.still = (at - w.last).Magnitude() < 1e-4f ? w.still + dt : 0;
        w.longest = std::max(w.longest, w.still);
        w.last = at;
        if (auto* stop = w.car->GetComponent<AI_behaviourCar>(); stop && stop->mbPause) w.waited = true;
      }
    }
    ASSERT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    bool anyWaited = false;
    for (const Watch& w : cars) {
      SCOPED_TRACE(w.car->name());
      // A red phase is 10 s; a car queued behind the stop line may wait a little longer.
      EXPECT_LT(w.longest, 14.f);
      anyWaited = anyWaited || w.waited;
    }
    EXPECT_TRUE(anyWaited);
  }
}

}  // namespace
