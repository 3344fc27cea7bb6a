// Cost of reading the common configuration file at start: parsing the sample file and
// applying it to the configuration record. The more-games pictures are switched off in the
// applied copy, so the figure is the reader's own work and no download starts.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "adframework/AdManager.h"
#include "adframework/XMLReader.h"
#include "app/GameHost.h"
#include "platform/core/Log.h"
#include "platform/net/XmlDocument.h"

namespace {

std::string SampleFile() {
  std::ifstream in(std::string(KB_SOURCE_DATA_DIR) + "/remote/ads2018/allcomman.xml");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithoutDownloads(std::string text) {
  auto at = text.find("IsMgOn=\"1\"");
  if (at != std::string::npos) text.replace(at, 10, "IsMgOn=\"0\"");
  return text;
}

void BM_ParseCommonFile(benchmark::State& state) {
  const std::string text = SampleFile();
  for (auto _ : state) {
    kb::XmlParseResult parsed = kb::XmlDocument::Parse(text);
    benchmark::DoNotOptimize(parsed.document.Root());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCommonFile);

void BM_ParseAndApplyCommonFile(benchmark::State& state) {
  const std::string text = WithoutDownloads(SampleFile());
  AdManager::DefaultReachability() = [] { return false; };
  kb::app::HostOptions options;
  options.ads = "scripted";
  kb::app::GameHost host(options);
  if (!host.Boot() || !XMLReader::Instance || !AdManager::instance) {
    state.SkipWithError("the boot scene did not start");
    return;
  }
  for (auto _ : state) {
    XMLReader::Instance->ApplyCommonText(text);
    // The gift amounts are added, not replaced: start every round from the same record.
    AdManager::instance->M_Ad_Configs.GiftBoxCoinsList.clear();
    AdManager::instance->M_Ad_Configs.GiftPopInLevels.clear();
    AdManager::instance->M_Ad_Configs.WatchToUnlockPopList_LC.clear();
    AdManager::instance->M_Ad_Configs.WatchToUnlockPopList_LF.clear();
  }
  if (!XMLReader::Instance->IsXmlDataLoaded) state.SkipWithError("the sample file did not apply in full");
  kb::Log::SetEnabled(true);
  AdManager::DefaultReachability() = nullptr;
}
BENCHMARK(BM_ParseAndApplyCommonFile);

}  // namespace
