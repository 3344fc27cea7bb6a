// Scenario checks of the framework's configuration record: `expect field Ad_Configs.FIELD
// VALUE`. The record is neither a component nor a class-wide field, so it is read through the
// manager's single instance; lists read as "2_5", the way the remote file writes them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "adframework/AdManager.h"
#include "app/ScenarioCommands.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

template <class T>
std::string Text(const T& value) {
  return FieldTraits<T>::Text(value);
}

template <class Entry>
std::string Switches(const std::vector<Entry>& entries) {
  std::vector<int> on;
  for (const Entry& e : entries) on.push_back(e.IsActive ? 1 : 0);
  return Text(on);
}

using Reader = std::function<std::string(const Ad_Configs&)>;

const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers = {
      {"CurrentVersion", [](const Ad_Configs& c) { return c.CurrentVersion; }},
      {"AdDelay", [](const Ad_Configs& c) { return Text(c.AdDelay); }},
      {"LastAdShownTime", [](const Ad_Configs& c) { return Text(c.LastAdShownTime); }},
      {"IsDebugOn", [](const Ad_Configs& c) { return Text(c.IsDebugOn); }},
      {"IsAdsOn", [](const Ad_Configs& c) { return Text(c.IsAdsOn); }},
      {"IsMenuAdOn", [](const Ad_Configs& c) { return Text(c.IsMenuAdOn); }},
      {"WatchToUnlockPopList_LC", [](const Ad_Configs& c) { return Text(c.WatchToUnlockPopList_LC); }},
      {"WatchToUnlockPopList_LF", [](const Ad_Configs& c) { return Text(c.WatchToUnlockPopList_LF); }},
      {"RatingPopInLevels", [](const Ad_Configs& c) { return Text(c.RatingPopInLevels); }},
      {"SharingPopInLevels", [](const Ad_Configs& c) { return Text(c.SharingPopInLevels); }},
      {"GiftPopInLevels", [](const Ad_Configs& c) { return Text(c.GiftPopInLevels); }},
      {"GiftBoxCoinsList", [](const Ad_Configs& c) { return Text(c.GiftBoxCoinsList); }},
      {"MenuAdImgLink", [](const Ad_Configs& c) { return c.MenuAdImgLink; }},
      {"MenuAdLinkTo", [](const Ad_Configs& c) { return c.MenuAdLinkTo; }},
      {"ExitAdImgLink", [](const Ad_Configs& c) { return c.ExitAdImgLink; }},
      {"ExitAdLinkTo", [](const Ad_Configs& c) { return c.ExitAdLinkTo; }},
      {"MenuAdUrl", [](const Ad_Configs& c) { return c.MenuAdUrl; }},
      {"MgImgLinkList", [](const Ad_Configs& c) { return Text(c.MgImgLinkList); }},
      {"MgLinkToList", [](const Ad_Configs& c) { return Text(c.MgLinkToList); }},
      {"M_Ad_ButtonAction", [](const Ad_Configs& c) { return Switches(c.M_Ad_ButtonAction); }},
      {"M_Ad_BannerAtPage", [](const Ad_Configs& c) { return Switches(c.M_Ad_BannerAtPage); }},
      {"RotationAdsList", [](const Ad_Configs& c) { return Text(c.RotationAdsList); }},
      {"RotationVideoAdsList", [](const Ad_Configs& c) { return Text(c.RotationVideoAdsList); }},
      {"RotationBannerAdsList", [](const Ad_Configs& c) { return Text(c.RotationBannerAdsList); }},
      {"AdPriorityList", [](const Ad_Configs& c) { return Text(c.AdPriorityList); }},
      {"IsRwdAdBreakEnabled", [](const Ad_Configs& c) { return Text(c.IsRwdAdBreakEnabled); }},
      {"AdStartFromlvl", [](const Ad_Configs& c) { return Text(c.AdStartFromlvl); }},
  };
  return readers;
}

[[maybe_unused]] const FieldResolverRegistration kAdConfigsFields(
    [](const std::string& owner, const std::string& field, std::string& text) {
      if (owner != "Ad_Configs" || !AdManager::instance) return false;
      auto it = Readers().find(field);
      if (it == Readers().end()) return false;
      text = it->second(AdManager::instance->M_Ad_Configs);
      return true;
    });

}  // namespace
}  // namespace kb::app

#include "platform/net/Net.h"

namespace kb::app {
namespace {

// Before `start`: whether the device reaches the internet. "offline" is the --offline switch;
// "online" makes the framework see a network even on a machine without one (loopback runs).
KB_SCENARIO_COMMAND(network, "network offline|online|machine") {
  if (args.size() != 1) return ctx.Malformed("network needs offline, online or machine");
  if (args[0] == "offline") {
    Net::SetForcedOffline(true);
    AdManager::DefaultReachability() = [] { return false; };
  } else if (args[0] == "online") {
    Net::SetForcedOffline(false);
    AdManager::DefaultReachability() = [] { return true; };
  } else if (args[0] == "machine") {
    Net::SetForcedOffline(false);
    AdManager::DefaultReachability() = nullptr;
  } else {
    return ctx.Malformed("network needs offline, online or machine");
  }
  return true;
}

}  // namespace
}  // namespace kb::app

#include <chrono>
#include <memory>

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace kb::app {
namespace {

// In a settled run every download that is under way when a frame starts finishes before the
// frame goes on (bounded, so a host that never answers is left to its own timeouts). Against
// a loopback server this makes the network cost no game time, so a script's waits mean the
// same on a fast machine and a slow one.
class SettledDownloads : public EngineSystem {
 public:
  bool settle = false;
  void OnPhase(FramePhase phase) override {
    if (!settle || phase != FramePhase::FrameStart) return;
    GameHost::DrainDownloads(std::chrono::steady_clock::now() + std::chrono::seconds(3));
  }
};

KB_HOST_SETUP(settled_downloads, 5) { host.engine().AddSystem(std::make_unique<SettledDownloads>()); }

KB_SCENARIO_COMMAND(downloads, "downloads settle|live") {
  if (args.size() != 1 || (args[0] != "settle" && args[0] != "live")) return ctx.Malformed("downloads needs settle or live");
  auto* system = ctx.host().engine().GetSystem<SettledDownloads>();
  if (!system) return ctx.Fail("this game has no download settling");
  system->settle = args[0] == "settle";
  return true;
}

}  // namespace
}  // namespace kb::app
