// Whole-frame cost of windowed play on the busy fixture level (40 moving traffic cars,
// 1,000 static boxes, the HUD): the engine's frame with the render system building the
// frame from the scene and the GL renderer drawing it, against an empty clear-and-present
// frame of the same renderer. Run under Xvfb at 1280x720:
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_windowed
// (`kerbside --scene Busy --assets tests/fixtures/windowed --bench-frames N` prints the same
// figures from the game itself.)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/GameHost.h"
#include "app/WindowedRun.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr const char* kFixtures = KB_SOURCE_DATA_DIR "/../tests/fixtures/windowed";
double g_emptyMedianMs = 0;

struct Window {
  std::unique_ptr<kb::app::GameHost> host;
  kb::GlRenderer* renderer = nullptr;
};

// One window and one game for the whole run: SDL allows one GL window per process here.
Window& Shared() {
  static Window window = [] {
    Window w;
    kb::WindowOptions options;
    options.title = "kerbside windowed bench";
    options.vsync = false;
    auto gl = kb::GlRenderer::Create(options);
    if (!gl) return w;
    w.renderer = gl.get();
    kb::app::HostOptions host;
    host.dataRoots = {kFixtures};
    w.host = std::make_unique<kb::app::GameHost>(host);
    w.host->engine().GetSystem<kb::RenderSystem>()->SetRenderer(std::move(gl));
    return w;
  }();
  return window;
}

template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame, double* medianOut) {
  kb::Log::SetEnabled(false);
  Window& w = Shared();
  if (!w.renderer) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  for (int i = 0; i < 30; ++i) frame();  // static upload and glyphs out of the way
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const kb::app::FrameTimes t = kb::app::Summarise(ms);
  if (medianOut) *medianOut = t.median;
  state.counters["median_ms"] = t.median;
  state.counters["p99_ms"] = t.p99;
  state.counters["fps_at_median"] = t.median > 0 ? 1000.0 / t.median : 0;
  state.counters["draw_calls"] = w.renderer->LastFrameStats().drawCalls;
  if (g_emptyMedianMs > 0 && !medianOut) state.counters["x_empty_frame"] = t.median / g_emptyMedianMs;
}

void BM_EmptyFrame(benchmark::State& state) {
  const kb::RenderFrame empty;
  TimeFrames(state, [&] { Shared().renderer->Render(empty); }, &g_emptyMedianMs);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BusyLevelFrame(benchmark::State& state) {
  Window& w = Shared();
  if (w.host && w.host->engine().clock().frameCount == 0 && !w.host->Boot("Busy")) {
    state.SkipWithError("the busy fixture level did not load");
    return;
  }
  TimeFrames(state, [&] { w.host->engine().Step(1.0 / 60.0); }, nullptr);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
