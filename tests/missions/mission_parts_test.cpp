// The missions' small parts on objects built in code: traffic lights, the blinking marker, the
// wheel spin, the tailing follower's ratio and failure bands, the obstacle stop, the passenger
// scenes and the map characters' animation requests.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "camera/CamaraSettings.h"
#include "missions/AI_Followrscript.h"
#include "missions/AI_behaviourCar.h"
#include "missions/AnimationHandler.h"
#include "missions/ArrowMArk.h"
#include "missions/CharacterAnimSelector.h"
#include "missions/CharacterAnimator.h"
#include "missions/PassengerScript.h"
#include "missions/TrafficSignalController.h"
#include "missions/TyreRotation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/tween/TweenSystem.h"
#include "state/StaticVAriables.h"

namespace {

using kb::GameObject;
using kb::Vector3;

class MissionParts : public ::testing::Test {
 public:
  MissionParts() {
    engine.AddSystem(std::make_unique<kb::TweenSystem>());
    engine.AddSystem(std::make_unique<kb::PhysicsSystem>());
    StaticVAriables::ResetToDefaults();
    // A gameplay scene's level manager leaves nobody on board.
    PassengerScript::mPassengerstate = ePassengerState::None;
    // The wheels turn in this state alone, and the needle test also steps a frame of play, so
    // tests that need another state set it themselves.
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    kb::Log::SetEnabled(false);
  }
  // The log switch is global, so it is turned back on for whatever test runs next.
  ~MissionParts() override { kb::Log::SetEnabled(true); }

  // The scene takes ownership of the object, and the pointer returned is just a reference to it.
  // The position is local: with a parent it is an offset from that parent, without one it is a
  // world position.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr, Vector3 at = {}) {
    GameObject* g = engine.scenes().Add(std::make_unique<GameObject>(name), parent);
    g->transform().SetLocalPosition(at);
    return g;
  }
  // Runs frames until `seconds` of game time have passed since the engine started.
  void RunUntil(float seconds) {
    while (kb::Time::time() < seconds - 1e-4f) engine.Step();
  }

  // Twenty frames make one second of game time. Sample times in the tests sit a frame or more to
  // either side of an expected change, so they do not depend on the exact frame in which it lands.
  kb::Engine engine{kb::EngineOptions{0.05}};
};

// ---- traffic lights --------------------------------------------------------------------

struct Light {
  TrafficSignalController* c;
  GameObject *red, *yellow, *green, *line;
};

// Builds a light with all its lamps and its stop line showing. The fields are set after the
// component is added, so this must be finished before the first engine step. A light that does not
// blink keeps the controller's default signal type.
Light MakeLight(MissionParts& t, int mypos, bool blinking) {
  GameObject* g = t.Make("Light");
  Light l{g->AddComponent<TrafficSignalController>(), t.Make("Red", g), t.Make("Yellow", g), t.Make("Green", g),
          t.Make("StopLine", g)};
  l.c->Mypos = mypos;
  l.c->miLightTimer = 10;
  l.c->_goRedLight = l.red;
  l.c->_goYellowLight = l.yellow;
  l.c->_goGreenLight = l.green;
  l.c->_goCrossLIne = l.line;
  if (blinking) l.c->eSignalTypeState.eSignalType = Signals::Yellow;
  return l;
}

TEST_F(MissionParts, AnAlternatingLightIsRedThenGreenForOnePhaseEachWithItsStopLineOnlyWhileRed) {
  Light l = MakeLight(*this, 0, false);
  struct Sample {
    float at;
    bool red;
  };
  // Mypos starts at 0 and is already 1, red, at the first sample. With 10 s phases the light is
  // red to 10, green to 20, red to 30, then green, and the samples fall 0.1 s either side of those
  // changes.
  for (Sample s : {Sample{0.1f, true}, Sample{9.9f, true}, Sample{10.1f, false}, Sample{19.9f, false},
                   Sample{20.1f, true}, Sample{30.1f, false}}) {
    RunUntil(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(l.c->Mypos, s.red ? 1 : 0);
    EXPECT_EQ(l.red->activeSelf(), s.red);
    EXPECT_EQ(l.green->activeSelf(), !s.red);
    EXPECT_EQ(l.line->activeSelf(), s.red);
    EXPECT_FALSE(l.yellow->activeSelf());
  }
}

TEST_F(MissionParts, AYellowLightBlinksEveryHalfSecondAndLeavesItsPhaseAndStopLineAlone) {
  Light l = MakeLight(*this, 1, true);
  // The lamp starts dark to show that the first beat, at 0.5 s, switches it off rather than
  // flipping it: a flip would have it lit at 0.55.
  l.yellow->SetActive(false);
  RunUntil(0.45f);  // the lamps as authored
  EXPECT_TRUE(l.red->activeSelf());
  EXPECT_TRUE(l.green->activeSelf());
  struct Sample {
    float at;
    bool lit;
  };
  // Beats fall at 0.5, 1.0, 1.5 and 2.0 s, giving off, on, off, on. Red and green go dark with the
  // first beat and stay so.
  for (Sample s : {Sample{0.55f, false}, Sample{0.95f, false}, Sample{1.25f, true}, Sample{1.75f, false},
                   Sample{2.25f, true}}) {
    RunUntil(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(l.yellow->activeSelf(), s.lit);
    EXPECT_FALSE(l.red->activeSelf());
    EXPECT_FALSE(l.green->activeSelf());
  }
  EXPECT_EQ(l.c->Mypos, 1);
  EXPECT_TRUE(l.line->activeSelf());  // as authored
}

TEST_F(MissionParts, LightsStandStillWhileTheTimeScaleIsZero) {
  Light l = MakeLight(*this, 0, false);
  // Five seconds in, the light is halfway through its first red phase, so Mypos is already 1 when
  // time stops.
  RunUntil(5);
  kb::Time::SetTimeScale(0);
  for (int i = 0; i < 400; ++i) engine.Step();  // 20 s of real time
  EXPECT_EQ(l.c->Mypos, 1);
}

// ---- blinking marker and wheels ---------------------------------------------------------

TEST_F(MissionParts, TheMarkerShowsAsAuthoredForItsDelayThenBlinks) {
  GameObject* marker = Make("Marker");
  GameObject* arrow = Make("Arrow", marker);
  auto* blink = marker->AddComponent<ArrowMArk>();
  blink->go_arrow = arrow;
  blink->Delay = 0.5f;
  struct Sample {
    float at;
    bool shown;
  };
  StaticVAriables::mGameState = eGAME_STATE::Pause;  // whatever the state
  // With a delay of 0.5 the arrow stays as authored until 0.5 s, is hidden until 1.0, shown until
  // 1.5, then hidden again.
  for (Sample s : {Sample{0.45f, true}, Sample{0.55f, false}, Sample{0.95f, false}, Sample{1.05f, true},
                   Sample{1.45f, true}, Sample{1.55f, false}}) {
    RunUntil(s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(arrow->activeSelf(), s.shown);
  }
}

TEST_F(MissionParts, WheelsTaggedTyreTurnTenDegreesAFrameInPlayOnly) {
  GameObject* car = Make("Car");
  GameObject* tyre = Make("Tyre0", car);
  tyre->SetTag("Tyre");
  GameObject* body = Make("Body", car);
  GameObject* deep = Make("DeepTyre", body);
  deep->SetTag("Tyre");
  car->AddComponent<TyreRotation>();
  engine.Step();  // first frame: finds the wheels, and turns them once
  auto* spin = car->GetComponent<TyreRotation>();
  // The search takes tagged direct children of the car. DeepTyre carries the tag too, but sits
  // under Body, so it is left out and never turns.
  EXPECT_EQ(spin->myTyre, std::vector<GameObject*>{tyre});
  EXPECT_EQ(spin->Tvehicle, car);
  // Eight more frames on top of the first make nine turns of 10 degrees, 90 in all. The paused
  // frame further down must add nothing, or the angle would read 100.
  for (int i = 0; i < 8; ++i) engine.Step();
  EXPECT_NEAR(kb::Quaternion::Angle(tyre->transform().localRotation(), kb::Quaternion::Euler(90, 0, 0)), 0, 0.01);
  StaticVAriables::mGameState = eGAME_STATE::Pause;
  engine.Step();
  EXPECT_NEAR(kb::Quaternion::Angle(tyre->transform().localRotation(), kb::Quaternion::Euler(90, 0, 0)), 0, 0.01);
  EXPECT_NEAR(kb::Quaternion::Angle(deep->transform().localRotation(), kb::Quaternion::Identity()), 0, 0.01);
}

// ---- tailing ----------------------------------------------------------------------------

TEST(TailingRatio, FollowsTheAllowedDistanceAndFailsOnlyInItsBands) {
  struct Case {
    float distance, allowed, ratio;
    eFAIL_REASON why;
  };
  // The ratio is the excess over the allowed distance divided by that distance, capped at 1: (29.8
  // - 25) / 25 = 0.192, while 75 against 30 would be 1.5 and becomes 1. The failure bands are
  // narrow and lie just inside the ends: 0.9967 is too far yet a full 1 is no failure, and -0.9933
  // is too close yet -0.9867 is not.
  for (Case c : {Case{30, 30, 0, eFAIL_REASON::None}, Case{29.8f, 25, 0.192f, eFAIL_REASON::None},
                 Case{59.9f, 30, 0.9967f, eFAIL_REASON::TooFar}, Case{75, 30, 1, eFAIL_REASON::None},
                 Case{60, 30, 1, eFAIL_REASON::None}, Case{0.2f, 30, -0.9933f, eFAIL_REASON::TooClose},
                 Case{0.4f, 30, -0.9867f, eFAIL_REASON::None}}) {
    SCOPED_TRACE(c.distance);
    float r = AI_Followrscript::DistanceRatio(c.distance, c.allowed);
    EXPECT_NEAR(r, c.ratio, 1e-3);
    EXPECT_EQ(AI_Followrscript::FailureOf(r), c.why);
  }
}

TEST_F(MissionParts, TheFollowerAllowsFiveUnitsLessWhenTurnedAwayAndEasesTheNeedle) {
  GameObject* car = Make("Car");
  auto* follower = car->AddComponent<AI_Followrscript>();
  follower->mfMaxDistance = 30;
  GameObject* target = Make("AiCar");
  follower->T_targetAI = target;
  follower->TotalMoveArea = 260;
  // 29.8 ahead, 60 degrees off the heading.
  target->transform().SetPosition({29.8f * std::sin(1.0471976f), 0, 29.8f * std::cos(1.0471976f)});
  // Called directly, without a frame, to check the angle and allowance by themselves: at 60
  // degrees off the heading the allowed 30 drops to 25.
  follower->FindDistacetoAI();
  EXPECT_NEAR(follower->mfTotalAngle, 60, 0.01);
  EXPECT_FLOAT_EQ(follower->mfmydistace, 25);
  target->transform().SetPosition({0, 0, 45});  // in line: r = 0.5
  // The full allowance of 30 is back, so the ratio is (45 - 30) / 30 = 0.5. Times the move area of
  // 260 that puts the needle's goal at 130, and a quarter of the way from 0 is 32.5.
  engine.Step();  // a frame of play, 0.05 s: the needle goes a quarter of the way
  EXPECT_FLOAT_EQ(follower->mfmydistace, 30);
  EXPECT_NEAR(follower->NeedleX, 130, 1e-3);
  EXPECT_NEAR(follower->mvNeedlePOs.x, 32.5f, 1e-3);
}

TEST_F(MissionParts, WithoutATargetTheFollowerWarnsOnceAndDoesNothing) {
  GameObject* car = Make("Car");
  auto* follower = car->AddComponent<AI_Followrscript>();
  engine.Step();
  engine.Step();
  // The flag is still set after a second frame, and the distance keeps its initial zero because
  // nothing was measured.
  EXPECT_TRUE(follower->mbwarning);
  EXPECT_FLOAT_EQ(follower->mfTotalDIstance, 0);
}

TEST_F(MissionParts, TheFollowerFindsTheTargetOfThePlayingLevelByItsPath) {
  GameObject* idle = Make("LevelA");
  Make("AiCar", Make("FollowAI", idle));
  // Both levels hold the same FollowAI/AiCar path, and the idle one is created first, so a lookup
  // that ignored whether a level is active could pick the wrong car.
  idle->SetActive(false);
  GameObject* playing = Make("LevelB");
  GameObject* target = Make("AiCar", Make("FollowAI", playing));
  GameObject* car = Make("Car");
  auto* follower = car->AddComponent<AI_Followrscript>();
  follower->InitializeItems();
  EXPECT_EQ(follower->T_targetAI, target);
  EXPECT_EQ(GameObject::Find("LevelB/FollowAI/AiCar"), target);
  // The whole path has to match: an object called AiCar exists, but not under a root called Other.
  EXPECT_EQ(GameObject::Find("Other/AiCar"), nullptr);
}

// ---- obstacle stop ----------------------------------------------------------------------

TEST_F(MissionParts, TrafficWaitsWhileSomethingStandsAheadAndLeavesOtherPausesAlone) {
  GameObject* car = Make("Traffic");
  GameObject* nose = Make("Nose", car, {0, 0.8f, 2.15f});
  auto* follower = car->AddComponent<kb::WaypointFollower>();
  // The route runs straight along z, so any progress shows up as a larger z. At speed 5 that is
  // 0.25 a frame.
  follower->waypoints = {Make("A"), Make("B", nullptr, {0, 0, 100})};
  follower->speed = 5;
  auto* stop = car->AddComponent<AI_behaviourCar>();
  stop->_origin = nose;
  GameObject* obstacle = Make("PlayerCar", nullptr, {0.5f, 0.8f, 4.65f});  // 2.5 in front of the nose
  // The box is 1.8 wide around x = 0.5, spanning -0.4 to 1.4, so it crosses the nose's line at x =
  // 0 although it stands off centre.
  obstacle->AddComponent<kb::BoxCollider>()->size = {1.8f, 1, 0.1f};
  engine.Step();
  engine.Step();
  EXPECT_TRUE(stop->mbPause);
  EXPECT_TRUE(follower->paused());
  Vector3 held = car->transform().position();
  obstacle->SetActive(false);
  engine.Step();
  EXPECT_FALSE(stop->mbPause);
  EXPECT_FALSE(follower->paused());
  engine.Step();
  EXPECT_GT(car->transform().position().z, held.z);
  // A pause of the level's traffic is not undone by a clear road.
  follower->Pause();
  // The obstacle stop's own flag is clear here, so it has no hold to release and must leave the
  // follower's pause in place.
  engine.Step();
  EXPECT_TRUE(follower->paused());
}

// ---- passengers ------------------------------------------------------------------------

struct PassengerStage {
  PassengerScript* group;
  GameObject* figure;
  kb::Animator* animator;
  GameObject* getpoint;
  GameObject* drop;
};

// Sets up everything a pickup or drop touches. The get-in point and camera rig are found by tag in
// the group's first frame, so they must exist before the first step, while the figure and drop
// point are assigned directly. The figure starts at x = 4, 2.4 from the get-in point along x.
PassengerStage Stage(MissionParts& t) {
  GameObject* g = t.Make("PassengerGroup");
  GameObject* figure = t.Make("Passenger", g, {4, 0, 0});
  auto* animator = figure->AddComponent<kb::Animator>();
  animator->states = {{"Stand", 1, {}}, {"Walk", 1, {}}, {"Idle0", 1, {}}, {"Idle1", 1, {}}, {"Idle2", 1, {}}};
  // WalkState leads to Walk, while the single Idle trigger leads to one of three states according
  // to the IdleType value.
  animator->transitions = {{"", "Walk", "WalkState", "", "", 0},
                           {"", "Idle0", "Idle", "", "IdleType", 0},
                           {"", "Idle1", "Idle", "", "IdleType", 1},
                           {"", "Idle2", "Idle", "", "IdleType", 2}};
  figure->AddComponent<AnimationHandler>();
  GameObject* getpoint = t.Make("Getpoint", nullptr, {1.6f, 0, 0.4f});
  getpoint->SetTag("Getpoint");
  GameObject* rig = t.Make("CameraControl");
  rig->SetTag("CamaraParent");
  rig->AddComponent<CamaraSettings>();
  GameObject* drop = t.Make("DropPoint", nullptr, {6, 0, 30});
  auto* group = g->AddComponent<PassengerScript>();
  group->_goPassenger = figure;
  group->DropPOint = drop;
  return {group, figure, animator, getpoint, drop};
}

TEST_F(MissionParts, APickupWalksThePassengerToTheCarAndTheyAreOnBoardFromTheFirstStep) {
  PassengerStage s = Stage(*this);
  engine.Step();  // first frame: finds the rig and the get-in point; nobody to move yet
  EXPECT_EQ(s.group->_goGetpoint, s.getpoint);
  EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::None);
  float t0 = kb::Time::time();
  PassengerScript::mPassengerstate = ePassengerState::Pickup;
  // The call consumes the Pickup request and reports the passenger on board at once, before the
  // figure has moved. Code that reads the state must not take it as a sign that the walk is over.
  s.group->PassengerBehaviuor();
  EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Oncar);
  engine.Step();
  EXPECT_EQ(s.animator->state, "Walk");
  // The walk from x = 4 to 1.6 takes 3 s, so after 1.5 s the figure is at 2.8. One frame covers
  // 0.04, well within the tolerance.
  RunUntil(t0 + 1.5f);
  EXPECT_NEAR(s.figure->transform().position().x, 2.8f, 0.1f);  // halfway, at an even pace
  RunUntil(t0 + 3.1f);
  EXPECT_NEAR(s.figure->transform().position().x, 1.6f, 1e-3f);
  EXPECT_NE(s.animator->state, "Walk");  // an idle
  EXPECT_TRUE(s.figure->activeSelf());
  // The figure idles at the car for about a second after arriving, then is hidden.
  RunUntil(t0 + 4.05f);
  EXPECT_FALSE(s.figure->activeSelf());
}

TEST_F(MissionParts, ADropPutsThePassengerBesideTheCarAndShowsThemWalkingASecondLater) {
  PassengerStage s = Stage(*this);
  engine.Step();
  s.figure->SetActive(false);  // in the car
  float t0 = kb::Time::time();
  PassengerScript::mPassengerstate = ePassengerState::Drop;
  // As with a pickup, the state changes immediately: nobody is on board any more, though the
  // figure stays hidden for another second.
  s.group->PassengerBehaviuor();
  EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::None);
  RunUntil(t0 + 0.9f);
  EXPECT_FALSE(s.figure->activeSelf());
  RunUntil(t0 + 1.05f);
  EXPECT_TRUE(s.figure->activeSelf());
  RunUntil(t0 + 3.1f);
  Vector3 at = s.figure->transform().position();
  EXPECT_NEAR(at.x, 6, 1e-3f);
  EXPECT_NEAR(at.z, 30, 1e-3f);
}

TEST_F(MissionParts, WithoutItsFigureAGroupPlaysNothing) {
  PassengerStage s = Stage(*this);
  engine.Step();
  s.group->_goPassenger = nullptr;
  PassengerScript::mPassengerstate = ePassengerState::Pickup;
  s.group->PassengerBehaviuor();
  // The request is left unconsumed and no follow-up check is scheduled, so a missing figure does
  // not put anyone on board.
  EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Pickup);
  EXPECT_FALSE(s.group->IsInvoking(&PassengerScript::CheckPaasengerState));
}

TEST_F(MissionParts, RandomIdlesAreTheThreeKindsAndNeverAFourth) {
  GameObject* figure = Make("Figure");
  auto* animator = figure->AddComponent<kb::Animator>();
  auto* handler = figure->AddComponent<AnimationHandler>();
  std::set<int> seen;
  // With 300 draws, missing one of three evenly likely kinds is practically impossible, so the
  // exact set comparison is stable. Each draw must also fire the Idle trigger once, hence the
  // count of 300.
  for (int i = 0; i < 300; ++i) {
    handler->RandomIdle();
    seen.insert(animator->GetInteger("IdleType"));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(animator->TriggerCount("Idle"), 300);
}

// ---- map characters ---------------------------------------------------------------------

TEST_F(MissionParts, TheCharacterAnimatorPicksTheRequestOfHighestPriority) {
  GameObject* figure = Make("Figure");
  auto* animator = figure->AddComponent<kb::Animator>();
  auto* character = figure->AddComponent<CharacterAnimator>();
  EXPECT_EQ(CharacterAnimator::_characterAnim.get(), character);
  engine.Step();
  // Walk and sit are requested together and walk wins. Handling the change clears all the
  // requests, including the losing one, so sit does not come up on a later frame.
  character->walk = character->sit = character->changeState = true;
  engine.Step();
  EXPECT_TRUE(animator->GetBool("Walk"));
  for (const char* other : {"Idle", "Run", "Sit", "Drive"}) EXPECT_FALSE(animator->GetBool(other)) << other;
  EXPECT_FALSE(character->walk || character->sit || character->changeState);
  character->changeState = true;  // nothing requested: all five off
  engine.Step();
  EXPECT_FALSE(animator->GetBool("Walk"));
  // The static handle follows the active character: it is set when the component is added and
  // emptied when its object is switched off.
  figure->SetActive(false);
  EXPECT_EQ(CharacterAnimator::_characterAnim.get(), nullptr);
}

TEST_F(MissionParts, TheAnimSelectorPushesEveryFlagOnceWhenAsked) {
  GameObject* figure = Make("Figure");
  auto* animator = figure->AddComponent<kb::Animator>();
  auto* selector = figure->AddComponent<CharacterAnimSelector>();
  selector->talkingOnPhone = true;
  // The field and the animator parameter have different names here: sitOnRoad drives
  // SittingOnRoad.
  selector->sitOnRoad = true;
  engine.Step();
  EXPECT_FALSE(animator->GetBool("TalkingOnPhone"));  // not asked yet
  // Flags set earlier wait until this is raised. The next frame pushes them all, the false ones
  // included, and lowers it again, so later changes need a new request.
  selector->_changeState = true;
  engine.Step();
  EXPECT_TRUE(animator->GetBool("TalkingOnPhone"));
  EXPECT_TRUE(animator->GetBool("SittingOnRoad"));
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_FALSE(selector->_changeState);
}

}  // namespace
