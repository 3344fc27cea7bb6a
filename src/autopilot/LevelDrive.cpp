#include "autopilot/LevelDrive.h"

#include <algorithm>
#include <cmath>

#include "hud/UI_handlerScript.h"
#include "missions/AI_Followrscript.h"
#include "missions/LevelManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CarController.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/Vehicle.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/StaticVAriables.h"

namespace autopilot {

namespace {

// The autopilot's own place among the driving controls' sources.
const char* const kSource = "autopilot";

constexpr float kKmh = 3.6f;
// A car's origin rests this high over the road.
constexpr float kRestHeight = 0.6f;
// Giving up on a stage of the level that never comes, s.
constexpr float kLoadTimeout = 20.f;
constexpr float kBriefingTimeout = 30.f;
constexpr float kEndingTimeout = 8.f;
constexpr float kFailingTimeout = 5.f;
// The level is given beyond its longest clock before the autopilot calls it lost.
constexpr float kOvertime = 10.f;
// Standing at a target the level does not take: planned again after this long, s.
constexpr float kParkPatience = 3.f;
constexpr float kStopPatience = 14.f;
constexpr float kStuckAfter = 2.5f;
constexpr float kBackOff = 3.f;  // metres
// Held by a traffic car for longer than any red light holds one: it is waiting on this car
// (its look-ahead sees it across a junction), so the car backs off to let it go, s.
constexpr float kTrafficDeadlock = 12.f;
constexpr float kOffPath = 6.f;
constexpr float kReplanPause = 1.f;
// Tailing: the distance kept, as a share of the distance the follower allows.
constexpr float kTailShare = 0.5f;
constexpr float kTrailSpacing = 1.f;
constexpr float kTrailRefresh = 0.25f;
constexpr float kTailedStill = 0.3f;  // m/s
constexpr float kTailedWait = 30.f;   // s it stands still before it is taken to have arrived

bool InPlay() { return StaticVAriables::mGameState == eGAME_STATE::GamePlay; }

bool Shown(const kb::GameObject* g) { return g && g->activeInHierarchy(); }

// The distance the tailing bar allows behind the car followed (the car's own, as authored).
float AllowedDistance(const kb::GameObject& car) {
  constexpr float kUsual = 30;
  const auto* follower = car.GetComponent<AI_Followrscript>();
  return follower && follower->mfMaxDistance > 0 ? follower->mfMaxDistance : kUsual;
}

}  // namespace

LevelDrive::LevelDrive(int level, std::string map) : level_(level), map_(std::move(map)) {}

LevelDrive::~LevelDrive() { kb::DrivingInput::Release(kSource); }

kb::GameObject* LevelDrive::Car() const {
  LevelManagerScript* rules = LevelManagerScript::Instance.get();
  return rules ? rules->_goPlayerCar.get() : nullptr;
}

void LevelDrive::Begin() {
  // As the level page does: the level chosen, then its map.
  StaticVAriables::_iCurrentLevel = level_;
  StaticVAriables::_SceneToLoad = map_;
  kb::DrivingInput::Release(kSource);
  kb::SceneManager::LoadScene(map_);
  stage_ = Stage::Loading;
  stageTime_ = 0;
}

bool LevelDrive::Press(const std::string& button) {
  kb::UiSystem* ui = kb::UiSystem::Current();
  return ui && ui->PressByName(button) == kb::PressResult::Pressed;
}

void LevelDrive::Finish(bool won, const std::string& why) {
  attempt_.won = won;
  attempt_.why = why;
  attempt_.playSeconds = playTime_;
  stage_ = Stage::Done;
  kb::DrivingInput::Release(kSource);
}

void LevelDrive::WatchObjectives() {
  // The rules drop an objective from the open list when it is done.
  LevelManagerScript* rules = LevelManagerScript::Instance.get();
  if (!rules || !rules->_curreLevelDatas) return;
  const auto& all = rules->_curreLevelDatas->_levelObjects;
  for (size_t i = 0; i < all.size() && i < attempt_.done.size(); ++i) {
    if (attempt_.done[i] >= 0) continue;
    const LevelObjects* o = &all[i];
    if (std::find(rules->_LevelTargetsobjects.begin(), rules->_LevelTargetsobjects.end(), o) ==
        rules->_LevelTargetsobjects.end())
      attempt_.done[i] = playTime_;
  }
}

void LevelDrive::Frame(float dt) {
  stageTime_ += dt;
  ++attempt_.frames;
  attempt_.gameSeconds += dt;
  UI_handlerScript* hud = UI_handlerScript::Instance.get();
  LevelManagerScript* rules = LevelManagerScript::Instance.get();
  switch (stage_) {
    case Stage::Loading:
      if (kb::SceneManager::GetActiveScene().name() == map_ && rules && rules->_curreLevelDatas && Car() && hud) {
        for (const LevelObjects& o : rules->_curreLevelDatas->_levelObjects) {
          attempt_.limits.push_back(o._iTimeforLevel);
          attempt_.done.push_back(-1);
        }
        attempt_.kind = kb::FieldTraits<eLEVEL_TYPE>::Text(StaticVAriables::mLevelstate);
        stage_ = Stage::Briefing;
        stageTime_ = 0;
      } else if (stageTime_ > kLoadTimeout) {
        Finish(false, "the map did not open");
      }
      return;
    case Stage::Briefing: {
      // The instruction panel's button, then the tutorial's on a first run, as a player would.
      if (StaticVAriables::mGameState == eGAME_STATE::Instruction) Press("Close");
      // Once: a second press while the panel slides out would start its slide again.
      if (hud && Shown(hud->go_tutorial) && !tutorialDone_) tutorialDone_ = Press("OK");
      auto* controller = Car() ? Car()->GetComponent<kb::CarController>() : nullptr;
      if (InPlay() && controller && controller->canControl && stageTime_ > 0.3f) {
        shape_ = CarShape::Of(*Car());
        obstacles_ = std::make_unique<Obstacles>(Obstacles::OfScene(kb::SceneManager::GetActiveScene(), Car()));
        RoadGraph* graph = RoadGraph::Current();
        if (!graph || !graph->Fault().empty()) {
          Finish(false, graph ? "the road graph is broken: " + graph->Fault() : "the map has no road graph");
          return;
        }
        navigator_ = std::make_unique<Navigator>(*graph, *obstacles_, shape_, Car()->transform().position().y - kRestHeight);
        tracker_ = std::make_unique<PathTracker>(shape_);
        tracker_->cruise = cruise;
        traffic_.Forget();
        lights_.Forget();
        stage_ = Stage::Driving;
        stageTime_ = 0;
      } else if (stageTime_ > kBriefingTimeout) {
        Finish(false, "the level did not start");
      }
      return;
    }
    case Stage::Driving: {
      if (InPlay()) playTime_ += dt;
      WatchObjectives();
      if (rules && rules->_LevelTargetsobjects.empty()) {
        stage_ = Stage::Ending;
        stageTime_ = 0;
        attempt_.playSeconds = playTime_;
        kb::DrivingInput::Release(kSource);
        return;
      }
      if ((hud && hud->ContinueOfferOpen()) || StaticVAriables::mGameState == eGAME_STATE::LevelFailed) {
        stage_ = Stage::Failing;
        stageTime_ = 0;
        attempt_.playSeconds = playTime_;
        kb::DrivingInput::Release(kSource);
        return;
      }
      float longest = 0;
      for (float l : attempt_.limits) longest = std::max(longest, l);
      if (playTime_ > longest + kOvertime) {
        Finish(false, "still driving when the time was up");
        return;
      }
      traffic_.Look(dt);
      // The lights run on the game's clock from the map's first frame, panels or not.
      lights_.Look(static_cast<float>(attempt_.gameSeconds));
      std::optional<Target> next = NextTarget();
      if (next && next->kind == TargetKind::Follow && TailedArrived(*next->object, dt))
        // The car followed has come to the end of its way: on to the end zone.
        if (std::optional<Target> end = RunEnd()) next = end;
      if (next && (!target_ || next->object != targetObject_)) {
        target_ = next;
        targetObject_ = next->object;
        trail_.clear();
        planned_ = false;
        kb::Log::Info("autopilot: level ", level_, ": to the ", next->label);
      } else if (!next) {
        target_.reset();
        targetObject_ = nullptr;
      }
      // The gear, with the HUD's buttons, once the car has come to rest.
      auto* controller = Car() ? Car()->GetComponent<kb::CarController>() : nullptr;
      if (controller && controller->canControl && wantReverse_ != kb::DrivingInput::reverse() &&
          std::fabs(controller->currentSpeed) < 2.f) {
        if (!Press(wantReverse_ ? "Reverse" : "Drive")) kb::DrivingInput::SetReverse(wantReverse_);
      }
      return;
    }
    case Stage::Failing:
      // Given up as a player does who will not watch a video: the offer's Close; the
      // level-failed panel then says why.
      if (hud && hud->ContinueOfferOpen()) Press("Close");
      if ((StaticVAriables::mGameState == eGAME_STATE::LevelFailed && hud && Shown(hud->_goLevelfailed)) ||
          stageTime_ > kFailingTimeout)
        Finish(false, hud && hud->mtFailReason && !hud->mtFailReason->text.empty() ? hud->mtFailReason->text : "failed");
      return;
    case Stage::Ending:
      if (StaticVAriables::mGameState == eGAME_STATE::LevelComplete || stageTime_ > kEndingTimeout) Finish(true, "won");
      return;
    case Stage::Done:
      return;
  }
}

bool LevelDrive::TailedArrived(const kb::GameObject& tailed, float dt) {
  // Its path says so; a car without one has arrived when it has stood long enough (longer
  // than any red light holds it).
  if (const auto* path = tailed.GetComponent<kb::WaypointFollower>()) return path->finished();
  const kb::Vector2 at = PoseOf(tailed).position();
  tailedStill_ = kb::Vector2::Distance(at, tailedAt_) < kTailedStill * dt ? tailedStill_ + dt : 0.f;
  tailedAt_ = at;
  return tailedStill_ > kTailedWait;
}

void LevelDrive::Replan(const char* reason) {
  kb::GameObject* car = Car();
  if (!car || !target_ || !navigator_) return;
  const Pose pose = PoseOf(*car);
  planned_ = true;
  waited_ = 0;
  stuck_ = 0;
  heldByTraffic_ = 0;
  if (target_->kind == TargetKind::Follow) return;
  // The target as it stands now (a slot seen afresh, an area that moved with its group).
  TargetArea(*target_->object, target_->area);
  Plan plan = navigator_->ToTarget(pose, *target_);
  if (!plan.ok()) {
    kb::Log::Warning("autopilot: level ", level_, ": no way found to the ", target_->label, " (", reason, ")");
    tracker_->Clear();
    planned_ = false;
    replanAfter_ = kReplanPause;
    return;
  }
  kb::Log::Info("autopilot: level ", level_, ": ", plan.how, " to the ", target_->label, " (", reason, ")");
  tracker_->Follow(std::move(plan.legs));
}

void LevelDrive::FollowTailed() {
  kb::GameObject* car = Car();
  kb::GameObject* tailed = target_ ? target_->object : nullptr;
  if (!car || !tailed) return;
  const Pose me = PoseOf(*car);
  const Pose there = PoseOf(*tailed);
  // Where it has been, for when the lanes do not say how to follow it.
  if (trail_.empty() || kb::Vector2::Distance(trail_.back(), there.position()) >= kTrailSpacing)
    trail_.push_back(there.position());
  if (trailAge_ > 0) return;
  trailAge_ = kTrailRefresh;
  // It drives the lanes: after it along them, turning where they turn.
  Plan plan = navigator_->ToPoint(me, there);
  if (plan.ok()) {
    tracker_->Follow(std::move(plan.legs));
    return;
  }
  // Off the lanes: on along its trail, from where the car is along it (what lies behind the
  // car is gone).
  size_t piece = 0;
  float best = 1e9f;
  for (size_t i = 0; i + 1 < trail_.size(); ++i) {
    const kb::Vector2 a = trail_[i], ab = trail_[i + 1] - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(me.position() - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float d = kb::Vector2::Distance(me.position(), a + ab * t);
    if (d < best) best = d, piece = i;
  }
  if (trail_.size() > 1) trail_.erase(trail_.begin(), trail_.begin() + static_cast<std::ptrdiff_t>(piece + 1));
  Leg leg;
  leg.points.push_back(me.position());
  leg.points.insert(leg.points.end(), trail_.begin(), trail_.end());
  leg.stop = false;
  if (leg.points.size() >= 2) tracker_->Follow({leg});
}

float LevelDrive::StopAhead(float speed) {
  const kb::GameObject* tailed = target_ && target_->kind == TargetKind::Follow ? target_->object : nullptr;
  const std::vector<kb::Vector2> ahead = tracker_->Ahead(60.f);
  float stop = traffic_.ClearAhead(ahead, speed, shape_.length, tailed);
  // A tailed car is kept up with through a red light that fails no one, as a player would.
  stop = std::min(stop, lights_.ClearAhead(ahead, speed, shape_.length / 2 + shape_.bodyAhead, shape_.length,
                                           static_cast<float>(attempt_.gameSeconds), tailed != nullptr));
  if (tailed) {
    // Held back to the share of the allowed distance that keeps the bar in its middle.
    stop = std::min(stop, tracker_->pathLeft() - AllowedDistance(*Car()) * kTailShare);
  }
  return stop;
}

void LevelDrive::Watch(const Pose& pose, float speed, const DriveCommand& cmd, float dt) {
  if (backingOff_) {
    if (tracker_->done()) {
      backingOff_ = false;
      Replan("backed off");
    }
    return;
  }
  // Pushing without getting anywhere (a kerb, a wall): think again, and the second time back
  // off a little first.
  stuck_ = cmd.throttle > 0.3f && std::fabs(speed) < 0.3f ? stuck_ + dt : 0.f;
  if (stuck_ > kStuckAfter) {
    if (++stuckTimes_ % 2 == 1) return Replan("stuck");
    stuck_ = 0;
    return BackOff(pose, "stuck again");
  }
  const bool heldByTraffic =
      std::fabs(speed) < 0.3f && traffic_.ClearAhead(tracker_->Ahead(60.f), speed, shape_.length, nullptr) < 0.5f;
  heldByTraffic_ = heldByTraffic ? heldByTraffic_ + dt : 0.f;
  if (heldByTraffic_ > kTrafficDeadlock) {
    heldByTraffic_ = 0;
    return BackOff(pose, "traffic waiting on the car");
  }
  if (tracker_->active() && tracker_->offPath() > kOffPath) return Replan("off the path");
  if (tracker_->done() || (!tracker_->active() && planned_)) {
    waited_ += dt;
    const float patience = target_->kind == TargetKind::Park ? kParkPatience
                           : target_->kind == TargetKind::Stop ? kStopPatience
                                                                : 0.5f;
    if (waited_ > patience) Replan("the level did not take it");
  }
}

void LevelDrive::BackOff(const Pose& pose, const char* reason) {
  Leg back;
  back.reverse = !wantReverse_;
  back.points = {pose.position(), pose.Moved(back.reverse ? -kBackOff : kBackOff).position()};
  back.speedCap = navigator_->manoeuvreSpeed;
  tracker_->Follow({back});
  backingOff_ = true;
  kb::Log::Info("autopilot: level ", level_, ": ", reason, ", backing off");
}

void LevelDrive::FixedStep(float dt) {
  if (stage_ != Stage::Driving) return;
  kb::GameObject* car = Car();
  auto* controller = car ? car->GetComponent<kb::CarController>() : nullptr;
  if (!controller || !InPlay() || !controller->canControl) {
    // Held by the game (a passenger getting in, a panel): hands off.
    kb::DrivingInput::Report(kSource, 0, 0, 0);
    return;
  }
  replanAfter_ = std::max(0.f, replanAfter_ - dt);
  trailAge_ = std::max(0.f, trailAge_ - dt);
  if (target_ && target_->kind == TargetKind::Follow) FollowTailed();
  if (target_ && !planned_ && replanAfter_ <= 0) Replan("new target");
  const Pose pose = PoseOf(*car);
  const kb::Vehicle* vehicle = controller->vehicle();
  const float speed = (vehicle ? vehicle->SpeedKmh() : controller->currentSpeed) / kKmh;
  DriveCommand cmd;
  cmd.brake = 1;
  if (target_ && tracker_->active()) cmd = tracker_->Step(pose, speed, StopAhead(speed));
  wantReverse_ = cmd.reverse;
  if (cmd.reverse != kb::DrivingInput::reverse()) {
    // In the wrong gear: stand still until the gear button has been pressed.
    cmd.throttle = 0;
    cmd.brake = 1;
  }

  if (target_ && target_->kind != TargetKind::Follow) Watch(pose, speed, cmd, dt);
  kb::DrivingInput::Report(kSource, cmd.throttle, cmd.brake, cmd.steer);
}

}  // namespace autopilot
