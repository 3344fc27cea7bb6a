/*
 * Brings a game up from its options, runs it frame by frame and takes it down again. The
 * constructor opens the stored settings before it builds the engine, adds the engine's own systems
 * and then runs the registered host setups, so a setup finds engine, input and scene source in
 * place. Boot must come next, since it sets the build list and loads the first scene. After that,
 * time passes only through engine steps, which Frames, RunFor and WaitForDownloads take in their
 * own ways, while DrainDownloads polls the network without stepping.
 */
#include "app/GameHost.h"

#include "app/HostSetup.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/net/Net.h"
#include "platform/net/WebClient.h"
#include "platform/scenefile/BuildConfig.h"
#include "platform/scenefile/SceneFiles.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace kb::app {

namespace fs = std::filesystem;

namespace {

// Downloads advance once per frame on the main loop.
class NetPollSystem : public EngineSystem {
 public:
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::FrameStart) WebClient::Main().Poll();
  }
};

std::string MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "kerbside-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so it needs the string's own mutable buffer;
  // it returns null when it fails.
  if (!mkdtemp(pattern.data())) return (fs::temp_directory_path() / "kerbside-data").string();
  return pattern;
}

}  // namespace

// The map is a local static so that registrations running during static initialization find it
// built, whichever source file initializes first.
std::map<std::pair<int, std::string>, HostSetupFn>& HostSetups() {
  static std::map<std::pair<int, std::string>, HostSetupFn> setups;
  return setups;
}

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
  dataDir_ = options_.dataDir;
  if (dataDir_.empty()) {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  }
  Net::SetForcedOffline(options_.offline);
  LoadBuildConfig();
  settings_ = SettingsStore::Open(dataDir_);
  Prefs::Use(settings_.get());

  engine_ = std::make_unique<Engine>(EngineOptions{options_.frameTime, options_.randomSeed});
  auto input = std::make_unique<ScriptedInput>();
  // The raw pointer is taken before the move, as the input system owns the object from then on.
  input_ = input.get();
  engine_->AddSystem(std::make_unique<NetPollSystem>());
  engine_->AddSystem(std::make_unique<InputSystem>(std::move(input)));
  engine_->AddSystem(std::make_unique<UiSystem>());
  engine_->AddSystem(std::make_unique<TweenSystem>());
  auto source = std::make_unique<JsonSceneSource>(options_.dataRoots);
  source_ = source.get();
  engine_->scenes().SetSource(std::move(source));
  for (auto& [key, setup] : HostSetups()) setup(*this);
}

GameHost::~GameHost() {
  // The engine goes first, while Prefs still has a store behind it; Prefs is then detached before
  // that store is destroyed.
  engine_.reset();
  Prefs::Use(nullptr);
  settings_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void GameHost::LoadBuildConfig() {
  // The first root that has build settings wins (test fixtures may bring their own).
  BuildConfig::Clear();
  for (auto& root : options_.dataRoots) {
    std::string path = root + "/settings/build.json";
    if (fs::exists(path)) {
      BuildConfig::Load(path);
      break;
    }
  }
  // Overrides are set after the file is loaded, so they win over its values.
  for (auto& [key, value] : options_.buildOverrides) BuildConfig::Set(key, value);
}

void GameHost::ReopenSettings() {
  Prefs::Use(nullptr);
  settings_.reset();
  settings_ = SettingsStore::Open(dataDir_);
  Prefs::Use(settings_.get());
}

bool GameHost::Boot(const std::string& scene) {
  BuildSettings build;
  std::string error;
  bool found = false;
  for (auto& root : options_.dataRoots) {
    // The first root with a build.json decides: if that file fails to load, Boot fails and tries
    // no later root.
    if (!fs::exists(root + "/build.json")) continue;
    if (!LoadBuildSettings(root, build, error)) {
      Log::Error(error);
      return false;
    }
    found = true;
    break;
  }
  if (!found || build.scenes.empty()) {
    Log::Error("no build list (build.json) with scenes under the data roots");
    return false;
  }
  buildList_ = build.scenes;
  engine_->scenes().SetBuildList(buildList_);
  std::string first = scene.empty() ? buildList_.front() : scene;
  engine_->scenes().Load(first);
  engine_->Step();
  if (engine_->scenes().active().name() != first) {
    Log::Error("the game could not start at scene \"", first, "\"");
    return false;
  }
  return true;
}

void GameHost::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Step();
}

bool GameHost::DrainDownloads(std::chrono::steady_clock::time_point until) {
  WebClient& client = WebClient::Main();
  client.Poll();
  while (client.ActiveCount() > 0) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::yield();
    client.Poll();
  }
  return true;
}

bool GameHost::WaitForDownloads(std::chrono::milliseconds limit) {
  // One deadline covers all rounds, so downloads started by a later frame get only what is left of
  // the limit.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (WebClient::Main().ActiveCount() > 0) {
    if (!DrainDownloads(until)) return false;
    engine_->Step();
  }
  return true;
}

void GameHost::RunFor(double seconds) {
  // The small slack absorbs rounding in the summed frame times: half a second at 1/60 takes 30
  // frames, not a 31st because the sum fell a hair short.
  double end = engine_->clock().realtime + seconds - 1e-9;
  while (engine_->clock().realtime < end) engine_->Step();
}

}  // namespace kb::app
