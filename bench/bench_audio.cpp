// Start-up cost of the synthesised sounds: every clip is made before the first frame,
// so this is time the player waits at launch (budget: well under 100 ms for all of them).

#include <benchmark/benchmark.h>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoftwareMixer.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kb::ClipSynth::MakeAll());
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOneClip(benchmark::State& state) {
  const auto id = static_cast<kb::ClipId>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kb::ClipSynth::Make(id));
  state.SetLabel(kb::ClipSynth::Make(id).name);
}
BENCHMARK(BM_SynthesiseOneClip)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// One audio block (1024 frames) of music, two effects and the engine note, as the
// silent backend mixes it.
void BM_MixOneBlock(benchmark::State& state) {
  kb::SoftwareMixer mixer;
  mixer.Play(mixer.AddClip(kb::ClipSynth::Make(kb::ClipId::CityMusic)), true, 0.8f);
  const kb::ClipHandle click = mixer.AddClip(kb::ClipSynth::Make(kb::ClipId::LevelWin));
  mixer.Play(click, true, 1);
  mixer.Play(click, true, 0.5f);
  mixer.Engine().SetRunning(true);
  mixer.Engine().SetRpm(0.6f);
  std::vector<float> block(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(block);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_MixOneBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
