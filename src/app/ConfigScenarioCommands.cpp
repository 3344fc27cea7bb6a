// `config FIELD VALUE`: sets a field of the framework's configuration record in the running
// game, as the common configuration file would, so a script can put a popup at a level
// without a server; the record then counts as configured (XMLReader.IsXmlDataLoaded), as
// after a download. Numbers as the file writes them; lists joined by "_" (3_7_15, "" empty).

#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "adframework/AdManager.h"
#include "adframework/XMLReader.h"
#include "app/ScenarioCommands.h"

namespace kb::app {
namespace {

bool ParseNumber(const std::string& text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseList(const std::string& text, std::vector<int>& out) {
  out.clear();
  if (text.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('_', start);
    int value = 0;
    if (!ParseNumber(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start), value)) return false;
    out.push_back(value);
    if (bar == std::string::npos) return true;
    start = bar + 1;
  }
}

using Writer = std::function<bool(Ad_Configs&, const std::string&)>;

Writer Number(int Ad_Configs::*field) {
  return [field](Ad_Configs& c, const std::string& text) { return ParseNumber(text, c.*field); };
}
Writer List(std::vector<int> Ad_Configs::*field) {
  return [field](Ad_Configs& c, const std::string& text) { return ParseList(text, c.*field); };
}

const std::map<std::string, Writer>& Writers() {
  static const std::map<std::string, Writer> writers = {
      {"AdDelay", Number(&Ad_Configs::AdDelay)},
      {"IsAdsOn", Number(&Ad_Configs::IsAdsOn)},
      {"IsMenuAdOn", Number(&Ad_Configs::IsMenuAdOn)},
      {"IsRwdAdBreakEnabled", Number(&Ad_Configs::IsRwdAdBreakEnabled)},
      {"AdStartFromlvl", Number(&Ad_Configs::AdStartFromlvl)},
      {"WatchToUnlockPopList_LC", List(&Ad_Configs::WatchToUnlockPopList_LC)},
      {"WatchToUnlockPopList_LF", List(&Ad_Configs::WatchToUnlockPopList_LF)},
      {"RatingPopInLevels", List(&Ad_Configs::RatingPopInLevels)},
      {"SharingPopInLevels", List(&Ad_Configs::SharingPopInLevels)},
      {"GiftPopInLevels", List(&Ad_Configs::GiftPopInLevels)},
      {"GiftBoxCoinsList", List(&Ad_Configs::GiftBoxCoinsList)},
  };
  return writers;
}

KB_SCENARIO_COMMAND(config, "config FIELD VALUE") {
  if (args.size() != 2) return ctx.Malformed("config needs a field of the configuration record and a value");
  auto it = Writers().find(args[0]);
  if (it == Writers().end()) return ctx.Malformed("config cannot set \"" + args[0] + "\"");
  if (!ctx.RequireStarted()) return false;
  if (!AdManager::instance) return ctx.Fail("config needs the framework manager (start at the boot scene)");
  if (!it->second(AdManager::instance->M_Ad_Configs, args[1]))
    return ctx.Malformed(args[0] + ": \"" + args[1] + "\" is not a whole number or a list like 3_7_15, as the field takes");
  if (XMLReader::Instance) XMLReader::Instance->IsXmlDataLoaded = true;
  return true;
}

}  // namespace
}  // namespace kb::app
