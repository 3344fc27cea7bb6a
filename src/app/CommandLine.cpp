/*
 * Turns the command line into one run of the program and its exit code. Main declares the options,
 * parses them, then tests the modes in a fixed order, and the first that applies returns: version,
 * icon painting, validation, a scenario script, the headless autopilot, a window. What is left, a
 * headless start or a window that could not open, ends in the demo script. The order matters,
 * because the list of data roots is built before validation and shared by every later mode, and
 * the host options are filled once and then adjusted by the autopilot branches.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/AutopilotRun.h"
#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "app/WindowedRun.h"
#include "autopilot/LevelAudit.h"
#include "platform/core/GameObject.h"
#include "platform/core/DataRoot.h"
#include "platform/core/Log.h"
#include "platform/render/AppIcon.h"
#include "platform/scenefile/SceneFiles.h"
#include "state/StaticVAriables.h"

namespace kb::app {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/x the result is
// /x/kerbside; with neither variable the directory is relative, so it depends on where the program
// was started.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kerbside";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kerbside";
  return ".kerbside";
}

// Roots are searched in order, so a data root given with --assets can replace the demo script.
// Main reports the empty result as missing data.
std::string DemoScript(const std::vector<std::string>& roots) {
  for (auto& r : roots)
    if (fs::exists(r + "/demo/scene-flow.ks")) return r + "/demo/scene-flow.ks";
  return "";
}

// Prints one line for each fault and a closing count. Returns 1 for any fault, and also when the
// build list itself cannot be loaded, in which case no scene is checked.
int Validate(const std::vector<std::string>& roots) {
  BuildSettings build;
  std::string error;
  std::string root = roots.front();
  // The build list comes from the first root that has one, while the scenes below are looked up
  // across all the roots. When no root has one, the front root stays chosen and the load that
  // follows decides.
  for (auto& r : roots)
    if (fs::exists(r + "/build.json")) {
      root = r;
      break;
    }
  if (!LoadBuildSettings(root, build, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  Log::SetEnabled(false);  // the faults are the report; the loader's own log lines would repeat them
  JsonSceneSource source(roots);
  auto faults = source.Validate(build.scenes);
  // Scenes that load are then checked for levels that could never be won.
  for (const std::string& name : build.scenes) {
    std::unique_ptr<PendingScene> scene = source.Open(name);
    // The largest budget lets the scene load in one call instead of in slices over several frames.
    // A scene that still does not come out built is skipped, since the audit needs its objects.
    if (!scene->Advance(INT32_MAX) || !scene->built()) continue;
    for (std::string& fault : autopilot::AuditLevels(name, scene->TakeRoots(), &source)) faults.push_back(std::move(fault));
  }
  for (auto& f : faults) std::cout << f << "\n";
  std::cout << build.scenes.size() << " scenes checked, " << faults.size() << (faults.size() == 1 ? " fault\n" : " faults\n");
  return faults.empty() ? 0 : 1;
}

// The folder of a named layout of the pages; empty when the data has none of that name (a
// name is one folder, never a path).
std::string BuildListRoot(const std::string& name) {
  // "." would name the builds folder itself and ".." the game's data root, so both are refused
  // along with anything that holds a slash or a backslash.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return "";
  const std::string root = GameDataRoot() + "/builds/" + name;
  // A folder without a build.json counts as no layout, so the caller needs to test only for an
  // empty result.
  return fs::exists(root + "/build.json") ? root : "";
}

int PaintIcon(int size, const std::string& pngPath) {
  std::string error;
  if (SaveAppIcon(size, pngPath, error)) return 0;
  std::cerr << "the icon " << pngPath << " was not saved: " << error << "\n";
  return 1;
}

}  // namespace

int Main(int argc, char** argv) {
  CLI::App cli{"kerbside: car-driving missions"};
  bool headless = false, version = false, tempData = false, offline = false, keepLog = false, samples = false;
  // "local" is the ad network used when --ads is not given; the other strings stay empty until
  // their option sets them, and the code below takes empty as not given.
  std::string script, dataDir, scene, configUrl, promoUrl, ads = "local", buildList;
  std::vector<std::string> assets;
  double frameTime = 1.0 / 60.0;
  std::uint64_t seed = 1;
  cli.add_flag("--headless", headless, "Run without a window (scenario scripts, tests, benchmarks)");
  // No existence check here: the runner reports a missing script itself, with its own exit code 2.
  cli.add_option("--script", script, "Run a scenario script and exit with its result");
  cli.add_option("--data-dir", dataDir,
                 "Where progress is kept: the stored settings, the analytics and crash logs "
                 "(default $XDG_DATA_HOME/kerbside)");
  cli.add_flag("--temp-data-dir", tempData, "Use a fresh temporary data directory, removed at exit");
  cli.add_option("--frame-time", frameTime, "Seconds per frame in headless runs")->check(CLI::PositiveNumber);
  cli.add_option("--scene", scene, "Start at this scene instead of build position 0");
  cli.add_option("--assets", assets, "Data roots to search before the game's own data (scenes, templates)");
  cli.add_flag("--offline", offline, "The device has no network");
  cli.add_flag("--samples", samples, "Play the framework's sample pages (their own build list) instead of the game");
  cli.add_option("--build-list", buildList,
                 "Play another layout of the game's pages, from data/builds/NAME (cars-and-levels: the second car page "
                 "and the level page in one scene)");
  cli.add_option("--config-url", configUrl, "Address of the common configuration file");
  cli.add_option("--promo-url", promoUrl, "Address of the promotion file");
  cli.add_option("--ads", ads, "Ad network: scripted, local, or fill=F,latency=S,watch=S");
  cli.add_option("--seed", seed, "Random seed");
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_flag("--log", keepLog, "Keep the log on even where the remote configuration switches it off");
  std::string windowSize = "1280x720";
  WindowedOptions windowed;
  cli.add_option("--window", windowSize, "Window size WxH (default 1280x720)");
  cli.add_flag("--fullscreen", windowed.fullscreen, "Play full screen");
  // Only positive counts pass the check, so a value above zero later means that the option was
  // given.
  cli.add_option("--frames", windowed.frames, "Run this many frames in the window, then quit")
      ->check(CLI::PositiveNumber);
  cli.add_option("--screenshot", windowed.screenshot, "Save the last frame (see --frames, default 1) as a PNG");
  cli.add_option("--bench-frames", windowed.benchFrames,
                 "Measure this many frames in the window and print the median and 99th-percentile frame time")
      ->check(CLI::PositiveNumber);
  // A callback, not a negated flag: CLI11 prints a negated flag's default ("{false}") in the help.
  cli.add_flag_callback("--no-vsync", [&windowed] { windowed.vsync = false; }, "Do not wait for the screen's refresh");
  cli.add_option("--call", windowed.calls,
                 "In a window, before frame FRAME, run an operation of a live component (to open a page for a "
                 "look or a screenshot): FRAME:CLASS.OPERATION[=ARG]");
  std::string demoLevels;
  // The value is optional: the bare option leaves the level list empty, and the count kept by this
  // pointer is what shows that it was there.
  auto* demoOption = cli.add_option("--autopilot", demoLevels,
                              "In a window, watch the autopilot play these levels (1-30, 8, 4,12; all without): "
                              "the game's demo")
                   ->expected(0, 1);
  auto* validate = cli.add_subcommand("validate", "Load every scene and template of the build and report every fault");
  std::string autopilotLevels = "1-30";
  auto* autopilotRun = cli.add_subcommand(
      "autopilot", "Play levels headless by the autopilot and print how each went; exit 1 when one is not won");
  autopilotRun->add_option("levels", autopilotLevels, "Levels to play: 1-30, 8, 4,12 (default 1-30)");
  // -1 lies outside the accepted range, so it marks that no car was asked for.
  int autopilotCar = -1;
  cli.add_option("--car", autopilotCar, "The autopilot drives this car of the showroom (0 to 9; default the session's)")
      ->check(CLI::Range(0, 99));
  // The build paints the desktop icons with the game's own painter; no player needs it, so
  // --help leaves it out.
  int iconSize = 0;
  std::string iconFile;
  auto* paintIcon = cli.add_subcommand("paint-icon", "Paint the game's icon, SIZE pixels square, into a PNG file");
  paintIcon->group("");
  paintIcon->add_option("size", iconSize)->required()->check(CLI::Range(8, 1024));
  paintIcon->add_option("file", iconFile)->required();
  // The macro returns from Main by itself on --help or a parse error; everything below can rely on
  // the checks declared above.
  CLI11_PARSE(cli, argc, argv);

  if (version) {
    std::cout << "kerbside " << KB_VERSION << "\n";
    return 0;
  }
  if (paintIcon->parsed()) return PaintIcon(iconSize, iconFile);
  if (keepLog) Log::KeepEnabled();
  // Earlier roots win. With --assets A, --samples and --build-list B the order becomes B's folder,
  // the samples, A, and last the game's own data.
  std::vector<std::string> roots = assets;
  roots.push_back(GameDataRoot());
  // The sample pages' build list and scenes come first; the boot scene is the game's own.
  if (samples) roots.insert(roots.begin(), GameDataRoot() + "/samples");
  // So do another layout's build list and the scenes it replaces.
  if (!buildList.empty()) {
    const std::string layout = BuildListRoot(buildList);
    if (layout.empty()) {
      std::cerr << "--build-list: no build list \"" << buildList << "\" under " << GameDataRoot() << "/builds\n";
      return 2;
    }
    roots.insert(roots.begin(), layout);
  }
  // Placed after the roots are complete, so that validate checks the sample pages or another
  // layout when it is combined with those options.
  if (validate->parsed()) return Validate(roots);

  RunnerOptions run;
  run.host.dataRoots = roots;
  // --temp-data-dir wins over --data-dir, and the default directory is used only when neither is
  // given.
  run.host.dataDir = tempData ? "" : (dataDir.empty() ? DefaultDataDir() : dataDir);
  run.host.frameTime = frameTime;
  run.host.randomSeed = seed;
  run.host.offline = offline;
  run.host.ads = ads;
  // An address is overridden only when one was given; otherwise the build's own setting stands.
  if (!configUrl.empty()) run.host.buildOverrides.emplace_back("urls.config", configUrl);
  if (!promoUrl.empty()) run.host.buildOverrides.emplace_back("urls.promotion", promoUrl);
  run.defaultScene = scene;

  // A picture or a measurement asked for where no window opens would otherwise be skipped
  // in silence, and a calling script would take the demo's exit 0 for a saved picture.
  const bool wantsWindow = !windowed.screenshot.empty() || windowed.frames > 0 || windowed.benchFrames > 0;
  if (wantsWindow && (headless || !script.empty())) {
    std::cerr << "--screenshot, --frames and --bench-frames need a window; they cannot go with "
              << (headless ? "--headless" : "--script") << "\n";
    return 2;
  }

  // A script takes precedence over the autopilot and the window: with --script, the levels of
  // --autopilot are not played.
  if (!script.empty()) return RunScenarioFile(script, run, std::cout, std::cerr);
  // The autopilot plays a fresh installation unless told otherwise: level 1 shows its tutorial.
  if (demoOption->count() > 0 && demoLevels.empty()) demoLevels = "1-30";
  // Without a display, or with --headless, the demo is not dropped: the same levels go to the
  // headless autopilot below.
  const bool demoInWindow = !demoLevels.empty() && !headless && DisplayAvailable();
  // Set before either autopilot run starts, since both read the session state rather than an
  // option.
  if (autopilotCar >= 0) StaticVAriables::_icurrentCar = autopilotCar;
  if (autopilotRun->parsed() || (!demoLevels.empty() && !demoInWindow)) {
    run.host.dataDir = dataDir;
    // The log is off for the headless autopilot unless --log was given, which leaves the output to
    // the table and the errors.
    if (!keepLog) Log::SetEnabled(false);
    return RunAutopilot(autopilotRun->parsed() ? autopilotLevels : demoLevels, run.host, std::cout, std::cerr);
  }

  if (!headless) {
    if (!ParseWindowSize(windowSize, windowed.width, windowed.height)) {
      std::cerr << "--window expects WIDTHxHEIGHT, such as 1280x720, got \"" << windowSize << "\"\n";
      return 2;
    }
    // A screenshot needs a last frame, so without --frames the window runs exactly one; with
    // --frames 120 the picture is of the 120th.
    if (!windowed.screenshot.empty() && windowed.frames == 0) windowed.frames = 1;
    windowed.scene = scene;
    if (!DisplayAvailable()) {
      if (wantsWindow) {
        std::cerr << "No display found: --screenshot, --frames and --bench-frames need a window\n";
        return 2;
      }
      std::cout << "No display found: running the headless demo of the scene flow instead.\n";
    } else if (demoInWindow) {
      run.host.dataDir = dataDir;
      return RunAutopilotWindowed(demoLevels, windowed, run.host, std::cout, std::cerr);
    } else {
      int code = RunWindowed(windowed, run.host, std::cout, std::cerr);
      // Only a window that could not open falls through to the demo. Any other code is the result
      // of a window that ran, and is passed on as it is.
      if (code != kNoWindow) return code;
      std::cout << "The window could not be opened (see the log): running the headless demo of the scene flow "
                   "instead.\n";
    }
  }
  // Reached with --headless and no script or levels, or when there is no usable window.
  std::string demo = DemoScript(roots);
  if (demo.empty()) {
    std::cerr << "the headless demo script (demo/scene-flow.ks) is missing from the data\n";
    return 2;
  }
  return RunScenarioFile(demo, run, std::cout, std::cerr);
}

}  // namespace kb::app
