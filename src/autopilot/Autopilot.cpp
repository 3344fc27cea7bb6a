/*
 * Parses a list of levels, plays them one at a time from the engine's frame callbacks and prints
 * the results as a table. FrameStart drives a small state machine: with no drive it starts the
 * next level, otherwise it advances the LevelDrive and closes the attempt once that has finished.
 * Fixed steps go straight to the current drive. A lost attempt is repeated more slowly until the
 * tries run out, and only then does a report get stored and next_ move on.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "autopilot/LevelDrive.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace autopilot {

namespace {

// Each try after the first goes more gently, km/h.
constexpr float kCruise = 50.f;
constexpr float kCruiseOnRetry = 32.f;

std::string Seconds(float s) {
  char b[16];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(s));
  return b;
}

// With `done` set, a negative value prints as a dash because it marks an objective not reached:
// {30, -1} gives "30.0/-". Limits are passed with it unset and print as they are.
std::string Joined(const std::vector<float>& values, bool done) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += "/";
    out += done && values[i] < 0 ? "-" : Seconds(values[i]);
  }
  return out.empty() ? "-" : out;
}

// How many times the time each objective took its limit leaves: the room a player has.
std::string Room(const std::vector<float>& done, const std::vector<float>& limits) {
  std::string out;
  char part[16];
  for (size_t i = 0; i < done.size() && i < limits.size(); ++i) {
    if (i) out += "/";
    // A zero or negative time has no ratio, and the test also keeps the division off zero. A limit
    // of 60 met in 40 prints "1.50".
    if (done[i] > 0) {
      std::snprintf(part, sizeof part, "%.2f", static_cast<double>(limits[i] / done[i]));
      out += part;
    } else {
      out += "-";
    }
  }
  return out.empty() ? "-" : out;
}

}  // namespace

std::string MapOfLevel(int level) {
  const auto& city = LevelManagerScript::CityLevels();
  const auto& village = LevelManagerScript::VillageLevels();
  if (std::find(city.begin(), city.end(), level) != city.end()) return "City1";
  if (std::find(village.begin(), village.end(), level) != village.end()) return "Village1";
  return "";
}

// Clears `levels` first and appends as it goes, so after a failure the list may hold the levels
// read before the bad part. Order and duplicates are kept, so a level given twice is played twice.
bool ParseLevels(const std::string& text, std::vector<int>& levels, std::string& error) {
  levels.clear();
  std::stringstream in(text);
  std::string part;
  auto number = [](const std::string& s, int& v) {
    // At most three digits, so std::stoi can neither throw nor overflow.
    if (s.empty() || s.size() > 3 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    v = std::stoi(s);
    return true;
  };
  while (std::getline(in, part, ',')) {
    const size_t dash = part.find('-');
    int a = 0, b = 0;
    bool ok = false;
    if (dash == std::string::npos) {
      ok = number(part, a);
      b = a;
    } else {
      // Only the first dash splits the part: "1-2-3" leaves "2-3" as the upper end, which is
      // refused for its dash.
      ok = number(part.substr(0, dash), a) && number(part.substr(dash + 1), b);
    }
    if (!ok || a > b) {
      error = "\"" + part + "\" is not a level or a range of levels (such as 8 or 1-30)";
      return false;
    }
    for (int l = a; l <= b; ++l) {
      if (MapOfLevel(l).empty()) {
        error = "there is no level " + std::to_string(l) + " (levels are 1 to 30)";
        return false;
      }
      levels.push_back(l);
    }
  }
  if (levels.empty()) {
    error = "no levels given";
    return false;
  }
  return true;
}

std::string ReportTable(const std::vector<LevelReport>& reports, double wallSeconds) {
  std::ostringstream out;
  char line[256];
  std::snprintf(line, sizeof line, "%-5s %-8s %-12s %-6s %-16s %-16s %-10s %-8s %-7s %-6s %s\n", "level", "map",
                "kind", "result", "time used (s)", "limit (s)", "limit/used", "attempts", "frames", "x real", "");
  out << line;
  double game = 0;
  long frames = 0;
  int won = 0;
  for (const LevelReport& r : reports) {
    // Game seconds per real second: 120 s played in 2 s shows as 60. A zero wall time gives 0
    // rather than a division by zero.
    const double factor = r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0;
    std::snprintf(line, sizeof line, "%-5d %-8s %-12s %-6s %-16s %-16s %-10s %-8d %-7ld %-6.0f %s\n", r.level,
                  r.map.c_str(), r.kind.c_str(), r.won ? "won" : "LOST", Joined(r.done, true).c_str(),
                  Joined(r.limits, false).c_str(), Room(r.done, r.limits).c_str(), r.attempts, r.frames, factor, r.won ? "" : r.why.c_str());
    out << line;
    // Reports hold the last attempt only, so the totals leave out the game time and frames of
    // earlier lost tries, while the wall time below is the caller's own figure.
    game += r.gameSeconds;
    frames += r.frames;
    won += r.won ? 1 : 0;
  }
  std::snprintf(line, sizeof line, "%d of %zu levels won; %ld frames, %.0f s of game time in %.2f s (%.0fx real time)\n",
                won, reports.size(), frames, game, wallSeconds, wallSeconds > 0 ? game / wallSeconds : 0.0);
  out << line;
  return out.str();
}

Autopilot::Autopilot(std::vector<int> levels) : levels_(std::move(levels)) {}

Autopilot::~Autopilot() = default;

// An empty level list is finished from the start and counts as all won, since all_of is true for
// no reports.
bool Autopilot::allWon() const {
  return finished() && std::all_of(reports_.begin(), reports_.end(), [](const LevelReport& r) { return r.won; });
}

// Needs next_ to be a valid index. The clock restarts here on each try, which is why the reported
// wall time covers the last attempt alone.
void Autopilot::StartAttempt() {
  const int level = levels_[next_];
  drive_ = std::make_unique<LevelDrive>(level, MapOfLevel(level));
  drive_->cruise = attempt_ == 0 ? kCruise : kCruiseOnRetry;
  started_ = std::chrono::steady_clock::now();
  drive_->Begin();
}

void Autopilot::EndAttempt() {
  const Attempt& a = drive_->attempt();
  const int level = levels_[next_];
  ++attempt_;
  // attempt_ already counts the try just ended. With attempts at 2, a first loss gives 1 < 2 and a
  // retry; a second gives 2 < 2, false, and the loss is reported.
  if (!a.won && attempt_ < attempts) {
    // Logged before the reset because `a` refers to the result obtained from the drive.
    kb::Log::Info("autopilot: level ", level, " lost (", a.why, "); trying again");
    drive_.reset();
    StartAttempt();
    return;
  }
  LevelReport r;
  r.level = level;
  r.map = MapOfLevel(level);
  r.kind = a.kind;
  r.won = a.won;
  r.why = a.why;
  r.limits = a.limits;
  r.done = a.done;
  r.attempts = attempt_;
  r.frames = a.frames;
  r.gameSeconds = a.gameSeconds;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  reports_.push_back(r);
  // Runs before the drive is dropped and next_ advances, so finished() is still false inside the
  // callback, even for the last level, though reports() already includes this one.
  if (onLevel) onLevel(r);
  drive_.reset();
  attempt_ = 0;
  ++next_;
}

void Autopilot::OnPhase(kb::FramePhase phase) {
  if (phase != kb::FramePhase::FrameStart) return;
  if (!drive_) {
    if (next_ >= levels_.size()) return;
    // The new drive gets its first Frame call at the next FrameStart, not in this one.
    StartAttempt();
    return;
  }
  drive_->Frame(kb::Time::deltaTime());
  if (drive_->finished()) EndAttempt();
}

void Autopilot::OnFixedStep(float dt) {
  if (drive_) drive_->FixedStep(dt);
}

}  // namespace autopilot
