// Cost of one stored-settings write and read, the way game code makes them through Prefs:
// a write is a committed, synced transaction; a read is one indexed lookup.

#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

class BenchDataDir {
 public:
  BenchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kb-bench-storage-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void BM_PrefsSetInt(benchmark::State& state) {
  BenchDataDir dir;
  auto store = kb::SettingsStore::Open(dir.Str());
  kb::Prefs::Use(store.get());
  int coins = 0;
  for (auto _ : state) kb::Prefs::SetInt("TotalCoins", ++coins);
  kb::Prefs::Use(nullptr);
  if (store->GetInt("TotalCoins") != coins) state.SkipWithError("last write not read back");
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
  BenchDataDir dir;
  auto store = kb::SettingsStore::Open(dir.Str());
  // A realistic number of neighbours, so the lookup walks a real index.
  for (int i = 0; i < 100; ++i) store->SetInt("Key" + std::to_string(i), i);
  store->SetInt("TotalCoins", 1700);
  kb::Prefs::Use(store.get());
  for (auto _ : state) benchmark::DoNotOptimize(kb::Prefs::GetInt("TotalCoins", 0));
  kb::Prefs::Use(nullptr);
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
