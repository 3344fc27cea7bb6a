// Cost of the engine's frame loop and of loading a scene file.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/scenefile/SceneFiles.h"

namespace {

// Times the engine's Step on an empty scene and on 10,000 Spinner components, and the building of
// objects from scene text. The same Spinner serves both: AddComponent attaches it directly, while
// the scene text asks for it by name, which needs the registration below. SceneOf makes that text
// before timing starts, so only reading and building are measured.
class Spinner : public kb::Component {
 public:
  float angle = 0;
  void Update() override { angle += kb::Time::deltaTime(); }
};

KB_REGISTER_COMPONENT(Spinner) { r.Field("angle", &Spinner::angle); }

void BM_FrameEmptyScene(benchmark::State& state) {
  kb::Engine engine;
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameTenThousandComponents(benchmark::State& state) {
  kb::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto g = std::make_unique<kb::GameObject>("G" + std::to_string(i));
    for (int k = 0; k < 10; ++k) g->AddComponent<Spinner>();
    engine.scenes().Add(std::move(g));
  }
  // One untimed step, so whatever the first frame does for new objects stays out of the figure.
  engine.Step();
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameTenThousandComponents);

// With i = 1 it adds a comma and then Box1 at [1, 0, 0]; zero objects still give a valid, empty
// list.
std::string SceneOf(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) text += ",";
    text += R"({"name": "Box)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
            R"(, 0, 0], "components": [{"type": "Spinner", "angle": 1.5}], "children": [{"name": "Child"}]})";
  }
  return text + "]}";
}

void BM_LoadSceneOfTwoThousandObjects(benchmark::State& state) {
  std::string text = SceneOf(1000);  // 1,000 parents with one child each
  for (auto _ : state) {
    auto pending = kb::PendingSceneFromText(text, "bench.json");
    pending->Advance(1 << 30);
    auto roots = pending->TakeRoots();
    benchmark::DoNotOptimize(roots.data());
  }
}
BENCHMARK(BM_LoadSceneOfTwoThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
