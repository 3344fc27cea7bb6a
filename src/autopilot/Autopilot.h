#pragma once
// The autopilot: plays levels one after another, each from its start through the real HUD
// and rules, as a player would, and keeps what happened: won or lost, the time each
// objective took against its limit, the attempts, the frames, how fast the run went. It rides
// the engine's frame loop, so it drives the same headless and in a window (the game's demo).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace autopilot {

class LevelDrive;

struct LevelReport {
  int level = 0;
  std::string map;
  std::string kind;
  bool won = false;
  std::string why;
  std::vector<float> limits;  // each objective's time limit, s
  std::vector<float> done;    // when each was done, s of play (negative: not done)
  int attempts = 0;
  long frames = 0;            // of the last attempt
  double gameSeconds = 0;     // of the last attempt, from its load to its end
  double wallSeconds = 0;     // the machine's time for the last attempt
};

// The map that holds a level of the catalogue ("City1", "Village1"), empty for none.
std::string MapOfLevel(int level);
// "1-30", "8", "4,12", "1-3,7": the levels in the order given; false (and why) for anything else.
bool ParseLevels(const std::string& text, std::vector<int>& levels, std::string& error);
// The table the autopilot prints: one line a level and a line of totals.
std::string ReportTable(const std::vector<LevelReport>& reports, double wallSeconds);

class Autopilot : public kb::EngineSystem {
 public:
  explicit Autopilot(std::vector<int> levels);
  ~Autopilot() override;

  // Tries at a level before it counts as lost; each try after the first drives slower.
  int attempts = 2;
  // Told of each level as it ends.
  std::function<void(const LevelReport&)> onLevel;

  void OnPhase(kb::FramePhase phase) override;
  void OnFixedStep(float dt) override;

  bool finished() const { return next_ >= levels_.size() && !drive_; }
  const std::vector<LevelReport>& reports() const { return reports_; }
  bool allWon() const;

 private:
  void StartAttempt();
  void EndAttempt();

  std::vector<int> levels_;
  size_t next_ = 0;
  int attempt_ = 0;
  std::unique_ptr<LevelDrive> drive_;
  std::vector<LevelReport> reports_;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace autopilot
