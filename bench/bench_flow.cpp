// Cost of the scene flow: a frame of the loading screen (about one in 120 of them also loads
// the showroom), and a whole trip from the menu through the loading screen to the showroom
// (two seconds of 60 Hz game frames).

#include <benchmark/benchmark.h>

#include "app/GameHost.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"
#include "state/StaticVAriables.h"

namespace {

void BM_LoadingScreenFrame(benchmark::State& state) {
  kb::Log::SetEnabled(false);
  StaticVAriables::ResetToDefaults();
  StaticVAriables::_SceneToLoad = "CarSelection";
  kb::app::GameHost host;
  host.Boot("LoadingScene");
  // When the showroom has replaced it, the loading screen is opened again, untimed.
  for (auto _ : state) {
    host.Frames(1);
    if (host.engine().scenes().active().name() != "LoadingScene") {
      state.PauseTiming();
      host.engine().scenes().Load("LoadingScene");
      host.Frames(1);
      state.ResumeTiming();
    }
  }
  kb::Log::SetEnabled(true);
}
BENCHMARK(BM_LoadingScreenFrame);

void BM_MenuToShowroomThroughTheLoadingScreen(benchmark::State& state) {
  kb::Log::SetEnabled(false);
  StaticVAriables::ResetToDefaults();
  kb::app::GameHost host;
  host.Boot("MenuScene");
  for (auto _ : state) {
    kb::UiSystem::Current()->PressByName("Play");
    host.Frames(1);
    host.RunFor(2.05);
    if (host.engine().scenes().active().name() != "CarSelection") state.SkipWithError("the showroom did not open");
    state.PauseTiming();
    host.engine().scenes().Load("MenuScene");
    host.Frames(1);
    state.ResumeTiming();
  }
  kb::Log::SetEnabled(true);
}
BENCHMARK(BM_MenuToShowroomThroughTheLoadingScreen)->Unit(benchmark::kMillisecond);

}  // namespace
