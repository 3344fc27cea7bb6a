#pragma once
// The running game: an engine with every system this build ships, the stored settings, the
// scenes of the build list. The command line, the scenario runner, tests and benchmarks
// all start the game through a host, headless or in a window.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace kb {
class ScriptedInput;
class SettingsStore;
class JsonSceneSource;
}  // namespace kb

namespace kb::app {

struct HostOptions {
  // Roots searched for build.json, scenes/ and templates/, first match wins.
  std::vector<std::string> dataRoots = {KB_SOURCE_DATA_DIR};
  // Where stored settings and logs live; empty = a fresh temporary directory, removed at exit.
  std::string dataDir;
  double frameTime = 1.0 / 60.0;
  std::uint64_t randomSeed = 1;
  bool offline = false;
  // Ad network: "scripted", "local" or "fill=F,latency=S,watch=S" (local with overrides).
  std::string ads = "local";
  // Reminders reach the desktop's notification service (a window on the player's desktop);
  // otherwise they are recorded (headless runs, scripts, tests).
  bool desktopNotifications = false;
  // Build settings given on the command line, applied over data/settings/build.json.
  std::vector<std::pair<std::string, std::string>> buildOverrides;
};

class GameHost {
 public:
  explicit GameHost(HostOptions options = {});
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Loads build position 0, or the named scene, and runs the frame that brings it to life.
  // False (with a logged reason) when the build list or the scene cannot be loaded.
  bool Boot(const std::string& scene = "");
  void Frames(int n);
  // Runs frames until `seconds` of real (unscaled) time have passed. Headless, a frame is the
  // fixed frame time on the game's clock, so this takes no time of the machine's own.
  void RunFor(double seconds);
  // Lets every download under way finish with the game's clock held: the downloads are polled
  // without running a frame, then one frame hands their results to the game; when that frame
  // started more downloads (a picture named by a file that just arrived), they are waited for
  // the same way. False when some are still under way after `limit` of the machine's time.
  bool WaitForDownloads(std::chrono::milliseconds limit);
  // Polls the downloads under way until none is left or `until` has passed; no frame runs.
  static bool DrainDownloads(std::chrono::steady_clock::time_point until);

  Engine& engine() { return *engine_; }
  ScriptedInput& input() { return *input_; }
  SettingsStore& settings() { return *settings_; }
  JsonSceneSource& scenes() { return *source_; }
  const std::vector<std::string>& buildList() const { return buildList_; }
  const std::string& dataDir() const { return dataDir_; }
  const HostOptions& options() const { return options_; }

  // Reopens the stored settings (a script may write settings before the game starts).
  void ReopenSettings();
  // The throw-away data directory outlives this host / is removed with this host.
  void ReleaseDataDir() { ownsDataDir_ = false; }
  void AdoptDataDir() { ownsDataDir_ = true; }

 private:
  void LoadBuildConfig();
  HostOptions options_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Engine> engine_;
  ScriptedInput* input_ = nullptr;
  JsonSceneSource* source_ = nullptr;
  std::vector<std::string> buildList_;
};

}  // namespace kb::app
