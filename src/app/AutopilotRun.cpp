/*
 * Plays a list of levels with the autopilot, headless or in a window, and turns the outcome into a
 * printed table and an exit code. Both ways parse the list first, put its first level into the
 * session state before the game opens, and attach the autopilot to the game host as an engine
 * system. The headless run steps the frames itself and reads the reports from the autopilot at the
 * end; the windowed run hands callbacks to RunWindowed and gathers a report as each level ends.
 */
#include "app/AutopilotRun.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "autopilot/Autopilot.h"
#include "platform/core/Engine.h"
#include "state/StaticVAriables.h"

namespace kb::app {

namespace {

// However a level goes, its attempt ends by its own clock; this only stops a run that hangs.
constexpr double kLongestLevel = 20 * 60;

bool Levels(const std::string& text, std::vector<int>& levels, std::ostream& err) {
  std::string error;
  if (autopilot::ParseLevels(text, levels, error)) return true;
  err << "autopilot: " << error << "\n";
  return false;
}

// The engine takes ownership, so the returned pointer is borrowed and must not be used once the
// host is gone.
autopilot::Autopilot* Attach(GameHost& host, const std::vector<int>& levels) {
  auto pilot = std::make_unique<autopilot::Autopilot>(levels);
  return static_cast<autopilot::Autopilot*>(host.engine().AddSystem(std::move(pilot)));
}

// The first level's map, opened with that level chosen, so the game starts where it plays.
std::string FirstScene(const std::vector<int>& levels) {
  StaticVAriables::_iCurrentLevel = levels.front();
  return autopilot::MapOfLevel(levels.front());
}

}  // namespace

int RunAutopilot(const std::string& text, const HostOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<int> levels;
  if (!Levels(text, levels, err)) return 2;
  GameHost host(options);
  autopilot::Autopilot* pilot = Attach(host, levels);
  // Taken before the boot, so the wall time in the table includes loading the first map.
  const auto start = std::chrono::steady_clock::now();
  if (!host.Boot(FirstScene(levels))) {
    err << "autopilot: the game could not start (see the log)\n";
    return 1;
  }
  const double frame = options.frameTime;
  // The limit is game time turned into frames: 30 levels at 1/60 s a frame give 1200 * 30 * 60,
  // about 2,160,000 frames.
  const auto limit = static_cast<long>(kLongestLevel * static_cast<double>(levels.size()) / frame);
  for (long n = 0; !pilot->finished() && n < limit; ++n) host.Frames(1);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out << autopilot::ReportTable(pilot->reports(), wall);
  return pilot->allWon() ? 0 : 1;
}

int RunAutopilotWindowed(const std::string& text, WindowedOptions windowed, const HostOptions& options,
                         std::ostream& out, std::ostream& err) {
  std::vector<int> levels;
  if (!Levels(text, levels, err)) return 2;
  // The autopilot lives with the window's game; what it reports is kept out here.
  std::vector<autopilot::LevelReport> reports;
  bool finished = false;
  const auto start = std::chrono::steady_clock::now();
  windowed.scene = FirstScene(levels);
  windowed.setup = [&](GameHost& host) {
    autopilot::Autopilot* pilot = Attach(host, levels);
    pilot->onLevel = [&](const autopilot::LevelReport& r) {
      reports.push_back(r);
      finished = reports.size() == levels.size();
    };
  };
  windowed.done = [&] { return finished; };
  int code = RunWindowed(windowed, options, out, err);
  if (code != 0 || reports.empty()) return code;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out << autopilot::ReportTable(reports, wall);
  const bool allWon = std::all_of(reports.begin(), reports.end(), [](const auto& r) { return r.won; });
  // A window closed early is no failure: a lost level gives 1 only once every level has reported.
  return finished && !allWon ? 1 : 0;
}

}  // namespace kb::app
