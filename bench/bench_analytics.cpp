// Cost of one analytics event as the ad controller logs it: a JSON line appended to the file
// in the data directory (opened, written and closed per event, so a killed game loses none),
// and the same event raised off the main thread and delivered by the main-loop queue.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/services/LocalAnalytics.h"
#include "platform/services/Services.h"

namespace {

std::string TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kb-bench-analytics-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void BM_LogEventOnMainLoop(benchmark::State& state) {
  std::string dir = TempDir();
  {
    kb::LocalAnalytics analytics(dir);
    analytics.SetAnalyticsCollectionEnabled(true);
    for (auto _ : state) analytics.LogEvent("Admob_INT_Request", {{"", ""}});
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogEventOnMainLoop);

void BM_LogEventFromWorkerThenDrain(benchmark::State& state) {
  std::string dir = TempDir();
  {
    kb::LocalAnalytics analytics(dir);
    analytics.SetAnalyticsCollectionEnabled(true);
    kb::Services::MainLoop().SetMainThread(std::this_thread::get_id());
    const int batch = 64;
    for (auto _ : state) {
      std::thread worker([&] {
        for (int i = 0; i < batch; ++i) analytics.LogEvent("Admob_RWD_Loaded", {{"", ""}});
      });
      worker.join();
      kb::Services::MainLoop().Drain();
    }
    state.SetItemsProcessed(state.iterations() * batch);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogEventFromWorkerThenDrain);

}  // namespace
