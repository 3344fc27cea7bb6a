// The continue puts the car back at its last save point only on the village map: on the
// fixture maps, through the real game host.

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "missions/GAmeplayScript.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "state/StaticVAriables.h"

namespace {

// Runs the same crash and continue on two maps. Each pass boots a fresh host, has the car enter
// its level's save point, moves it far off, then asks the level manager to continue and compares
// where the car ends up. Both passes must return to play, but the car changes place in just one of
// them.
TEST(ContinueAfterVideo, ReturnsToTheSavePointOnlyInTheVillage) {
  struct Case {
    const char* scene;
    int level;
    bool putBack;
  };
  for (Case c : {Case{"City1", 1, false}, Case{"Village1", 4, true}}) {
    SCOPED_TRACE(c.scene);
    StaticVAriables::ResetToDefaults();
    StaticVAriables::_iCurrentLevel = c.level;
    kb::app::HostOptions options;
    options.dataRoots = {KB_TEST_FIXTURES_DIR "/levels", KB_SOURCE_DATA_DIR};
    kb::app::GameHost host(options);
    ASSERT_TRUE(host.Boot(c.scene));
    GAmeplayScript* car = GAmeplayScript::Instance.get();
    ASSERT_NE(car, nullptr);
    kb::GameObject* save = host.engine().scenes().active().Find("Levels/Parking/SavePoint");
    ASSERT_NE(save, nullptr);
    car->EnterVolume(*save);  // in play: remembered
    ASSERT_TRUE(car->CarHitToSavepoint);

    const kb::Vector3 crashed{6, 0.57f, 40};
    car->gameObject()->GetComponent<kb::Rigidbody>()->MovePosition(crashed);
    // Leaving play first means the GamePlay check below proves that the continue itself resumed
    // the game.
    StaticVAriables::mGameState = eGAME_STATE::None;
    LevelManagerScript::Instance->Call_AddLifeAfterVideoSuccess();
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    kb::Vector3 at = car->transform().position();
    // The two outcomes lie 6 apart in x and 30 in z, so the small tolerance cannot mistake one for
    // the other. Height is not compared.
    kb::Vector3 expected = c.putBack ? kb::Vector3{0, 1, 10} : crashed;
    EXPECT_NEAR(at.x, expected.x, 1e-3);
    EXPECT_NEAR(at.z, expected.z, 1e-3);
    // A car that was put back still has a SetCarFree call pending at this point; one left where it
    // crashed has none.
    EXPECT_EQ(car->IsInvoking(&GAmeplayScript::SetCarFree), c.putBack);
  }
}

}  // namespace
