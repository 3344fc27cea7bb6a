#pragma once
// One attempt at one level, played as a player plays it: the map opens with the level
// chosen, the instruction panel's button and the tutorial's are pressed, and the car is
// driven with the driving controls only (throttle, brake, steering, the gear buttons) to
// each target in turn until the level is won or lost.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/CarShape.h"
#include "autopilot/LightWatch.h"
#include "autopilot/Navigator.h"
#include "autopilot/Obstacles.h"
#include "autopilot/PathTracker.h"
#include "autopilot/Targets.h"
#include "autopilot/TrafficWatch.h"

namespace kb {
class CarController;
class GameObject;
}  // namespace kb

namespace autopilot {

struct Attempt {
  bool won = false;
  std::string why;                // how it ended: "won", "out of time", "hit traffic", ...
  std::string kind;               // the mission type of objective 0
  std::vector<float> limits;      // each objective's time limit, s
  std::vector<float> done;        // the play time at which each was done (negative: not done)
  long frames = 0;
  double playSeconds = 0;         // game time in play (the level's clock runs)
  double gameSeconds = 0;         // game time from the map's load to the end
};

class LevelDrive {
 public:
  LevelDrive(int level, std::string map);
  ~LevelDrive();

  // Opens the map with the level chosen, as the level page does.
  void Begin();
  // Once a frame (before the frame's input): the HUD and the targets.
  void Frame(float dt);
  // Once a physics step: the driving controls.
  void FixedStep(float dt);
  bool finished() const { return stage_ == Stage::Done; }
  const Attempt& attempt() const { return attempt_; }

  // Cruising speed on the road, km/h.
  float cruise = 50;

 private:
  enum class Stage { Loading, Briefing, Driving, Failing, Ending, Done };
  void Finish(bool won, const std::string& why);
  bool Press(const std::string& button);
  void WatchObjectives();
  // Stuck, off the path, at rest where the level did not take the target: plans again.
  void Watch(const Pose& pose, float speed, const DriveCommand& cmd, float dt);
  void Replan(const char* reason);
  // A few metres the other way, then planned again.
  void BackOff(const Pose& pose, const char* reason);
  void FollowTailed();
  // Whether the car being tailed has come to the end of its way.
  bool TailedArrived(const kb::GameObject& tailed, float dt);
  float StopAhead(float speed);
  kb::GameObject* Car() const;

  int level_;
  std::string map_;
  Stage stage_ = Stage::Loading;
  Attempt attempt_;
  float stageTime_ = 0;
  bool tutorialDone_ = false;
  float playTime_ = 0;

  // Set up once the level is in play.
  std::unique_ptr<Obstacles> obstacles_;
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<PathTracker> tracker_;
  CarShape shape_;
  TrafficWatch traffic_;
  LightWatch lights_;

  std::optional<Target> target_;
  kb::GameObject* targetObject_ = nullptr;
  bool planned_ = false;
  float waited_ = 0;     // at rest at a target the level has not taken yet, s
  float stuck_ = 0;      // pushing without moving, s
  float heldByTraffic_ = 0;  // at rest behind a traffic car, s
  float replanAfter_ = 0;
  int stuckTimes_ = 0;
  bool backingOff_ = false;
  bool wantReverse_ = false;
  std::vector<kb::Vector2> trail_;  // where the tailed car has been
  float trailAge_ = 0;
  kb::Vector2 tailedAt_;
  float tailedStill_ = 0;
};

}  // namespace autopilot
