// Cost of the tween pass per frame: a busy menu has a few dozen tweens running at once
// (pulsing buttons, popups growing in); these measure hundreds to see how it scales.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace kb;

struct TweenBench {
  Engine engine{EngineOptions{1.0 / 60}};
  TweenBench() { engine.AddSystem(std::make_unique<TweenSystem>()); }
  GameObject* Make() { return engine.scenes().Add(std::make_unique<GameObject>("w")); }
};

// Endless ping-pong scale tweens, as every pulsing button runs.
void BM_PulsingScales(benchmark::State& state) {
  TweenBench bench;
  for (int i = 0; i < state.range(0); ++i)
    Tween::Scale(bench.Make(), {1.1f, 1.1f, 1}, 0.5f).SetEase(Ease::Spring).SetLoop(LoopKind::PingPong);
  for (auto _ : state) bench.engine.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PulsingScales)->Arg(50)->Arg(500);

// Endless value tweens feeding a callback, as fades do.
void BM_ValueCallbacks(benchmark::State& state) {
  TweenBench bench;
  float sink = 0;
  for (int i = 0; i < state.range(0); ++i)
    Tween::Value(bench.Make(), 0, 1, 0.5f, [&sink](float v) { sink += v; }).SetLoop(LoopKind::Clamp);
  for (auto _ : state) bench.engine.Step();
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueCallbacks)->Arg(50)->Arg(500);

// Short tweens started and finished all the time, as button presses do.
void BM_StartAndFinish(benchmark::State& state) {
  TweenBench bench;
  GameObject* button = bench.Make();
  for (auto _ : state) {
    Tween::Scale(button, {0.95f, 0.95f, 1}, 0);
    bench.engine.Step();
  }
}
BENCHMARK(BM_StartAndFinish);

}  // namespace
