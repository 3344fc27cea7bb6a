// One whole headless frame of a mission in play, through the real game host: the fixture
// parking level with 40 traffic cars on their loops (and again with 200), the level manager's
// rules and clock and the player car's trigger handler, the gameplay HUD, physics and every
// host system. One physics step a frame. The missions' variant adds lights, people, passengers
// and a tail.
// The player car stands at its start with the engine running (no pedal), so the level stays
// in play for the whole measurement.

#include <benchmark/benchmark.h>

#include "app/GameHost.h"
#include "hud/UI_handlerScript.h"
#include "missions/LevelManagerScript.h"
#include "platform/storage/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WaypointFollower.h"
#include "state/StaticVAriables.h"

namespace {

kb::app::HostOptions Options() {
  kb::app::HostOptions options;
  options.dataRoots = {KB_SOURCE_DATA_DIR "/../tests/fixtures/levels", KB_SOURCE_DATA_DIR};
  options.frameTime = 0.02;
  return options;
}

void BM_BusyLevelFrame(benchmark::State& state, const char* scene) {
  kb::Log::SetEnabled(false);
  StaticVAriables::ResetToDefaults();
  StaticVAriables::_iCurrentLevel = 1;
  kb::app::GameHost host(Options());
  host.settings().SetInt("Tutorial", 1);
  if (!host.Boot(scene)) {
    state.SkipWithError("the busy level fixture did not load");
    return;
  }
  // Into play as a player gets there: past the instructions (the tutorial was seen before).
  for (int i = 0; i < 70; ++i) host.engine().Step();
  if (UI_handlerScript* hud = UI_handlerScript::Instance.get()) hud->OnButtonclick("Close");
  for (int i = 0; i < 30; ++i) host.engine().Step();
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) {
    state.SkipWithError("the level did not reach play");
    return;
  }
  for (auto _ : state) host.engine().Step();
  state.counters["in_play"] = StaticVAriables::mGameState == eGAME_STATE::GamePlay ? 1 : 0;
  LevelManagerScript* lm = LevelManagerScript::Instance.get();
  state.counters["traffic"] =
      lm && lm->_goCurrentLevelObject
          ? static_cast<double>(lm->_goCurrentLevelObject->GetComponentsInChildren<kb::WaypointFollower>().size())
          : 0;
}
BENCHMARK_CAPTURE(BM_BusyLevelFrame, 40cars, "BusyCity")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BusyLevelFrame, 200cars, "BusyCity200")->Unit(benchmark::kMicrosecond);
// The 40 cars' level as a tail, with four traffic lights cycling, two passengers waiting, 30
// people walking their loops and the car to tail circling the start.
BENCHMARK_CAPTURE(BM_BusyLevelFrame, missions, "BusyMissions")->Unit(benchmark::kMicrosecond);

}  // namespace
