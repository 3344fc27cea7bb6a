// Cost of the scene flow: a frame of the loading screen (about one in 120 of them also loads
// the showroom), a whole trip from the menu through the loading screen to the showroom (two
// seconds of 60 Hz game frames), and the player's whole road from the menu to a level under
// way: menu, loading screen, showroom, level page, loading screen, the map's first frame of
// play. The frames it takes are reported as a counter; most are the loading screens' waits.

#include <benchmark/benchmark.h>

#include <memory>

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

// Frames until `done` holds, at most `limit`; -1 when it never did.
template <class Done>
int FramesUntil(kb::app::GameHost& host, Done done, int limit = 2000) {
  for (int n = 1; n <= limit; ++n) {
    host.Frames(1);
    if (done()) return n;
  }
  return -1;
}

void BM_MenuToALevelUnderWay(benchmark::State& state) {
  kb::Log::SetEnabled(false);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StaticVAriables::ResetToDefaults();
    auto host = std::make_unique<kb::app::GameHost>();
    host->Boot("MenuScene");
    auto scene = [&host] { return host->engine().scenes().active().name(); };
    auto press = [](const char* name) { return kb::UiSystem::Current()->PressByName(name) == kb::PressResult::Pressed; };
    state.ResumeTiming();
    int n = 0, step = 0;
    bool ok = press("Play");
    ok = ok && (step = FramesUntil(*host, [&] { return scene() == "CarSelection"; })) > 0;
    n += step;
    ok = ok && press("SelectBtn");
    ok = ok && (step = FramesUntil(*host, [&] { return scene() == "LevelSelection"; })) > 0;
    n += step;
    ok = ok && press("Level1");
    ok = ok && (step = FramesUntil(*host, [&] {
                  return scene() == "City1" && StaticVAriables::mGameState == eGAME_STATE::GamePlay;
                })) > 0;
    n += step;
    if (!ok) state.SkipWithError("the road from the menu to the level broke off");
    frames = n;
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  kb::Log::SetEnabled(true);
}
BENCHMARK(BM_MenuToALevelUnderWay)->Unit(benchmark::kMillisecond);

}  // namespace
