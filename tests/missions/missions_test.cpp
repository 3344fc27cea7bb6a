// Mission rules, level setup and the player car's trigger handling, on objects built in code
// (no HUD, no physics): the rules' counting, unlocking, clock and continue, and the trigger
// handler's timers and zone order.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "missions/GAmeplayScript.h"
#include "missions/LevelData.h"
#include "missions/LevelManagerScript.h"
#include "missions/PassengerScript.h"
#include "missions/TrafficSignalController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"
#include "state/StaticVAriables.h"

namespace {

namespace fs = std::filesystem;
using kb::GameObject;

// Cases give type and count and, where the clock matters, a third value in seconds; left out, it
// is 60, far above the one-second failure limit, so such a level does not time out during the few
// frames a test runs.
struct Objective {
  eLEVEL_TYPE type;
  int count;
  float time = 60;
};

class MissionTest : public ::testing::Test {
 protected:
  // The state and the preferences are static and shared by the whole process, so each test starts
  // by resetting the one and opening an empty store for the other.
  void SetUp() override {
    StaticVAriables::ResetToDefaults();
    // The process id and the test name keep test processes that run at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("kb_missions_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    FreshStore();
    kb::Log::SetEnabled(false);  // the level object and car templates are missing on purpose
    // Most tests call the rules and the trigger handler directly instead of stepping the engine,
    // so the frame length that the level clocks subtract has to be set by hand.
    engine.clock().deltaTime = kStep;
  }
  void TearDown() override {
    kb::Log::SetEnabled(true);
    // Prefs holds a plain pointer to the store, so it is detached before the store is destroyed.
    // The engine member outlives this method, so scene objects are torn down with no store
    // attached.
    kb::Prefs::Use(nullptr);
    store_.reset();
    fs::remove_all(dir_);
  }

  // Stored settings of a fresh installation.
  void FreshStore() {
    // The old store is detached and closed before the next one opens. The counter gives each store
    // a folder of its own, so a second call within one test finds nothing written by the first.
    kb::Prefs::Use(nullptr);
    store_.reset();
    store_ = kb::SettingsStore::Open((dir_ / std::to_string(++stores_)).string());
    kb::Prefs::Use(store_.get());
  }

  // A level manager whose level object carries `objectives`, set up as a gameplay scene would.
  LevelManagerScript* Level(const std::vector<Objective>& objectives, int markers = 0) {
    // The level object goes into the scene inactive, so a test can see that setup was what
    // switched it on. Both objects belong to the scene; the returned manager is a borrowed
    // pointer.
    auto levelObject = std::make_unique<GameObject>("Level");
    levelObject->SetActive(false);
    auto* data = levelObject->AddComponent<LevelData>();
    for (auto& o : objectives) data->_LevelTargets._levelObjects.push_back({o.type, o.count, o.time});
    for (int i = 0; i < markers; ++i) {
      GameObject* marker = levelObject->AddChild(std::make_unique<GameObject>("Marker" + std::to_string(i)));
      data->_LevelTargets._TargetsOnMap.push_back(marker);
      // The list grows with each call in the same test, so index 0 is the first marker of the
      // first level built. The level object owns the markers.
      markers_.push_back(marker);
    }
    GameObject* level = engine.scenes().Add(std::move(levelObject));
    auto manager = std::make_unique<GameObject>("LevelManager");
    auto* lm = manager->AddComponent<LevelManagerScript>();
    // These fields and the game state are filled in before the manager enters the scene. Tests
    // read the objective list as soon as this method returns, without stepping a frame, so setup
    // has to find everything in place during Add.
    lm->_goLevelData = {level};
    lm->IsDummyLevelSelection = true;
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    engine.scenes().Add(std::move(manager));
    return lm;
  }

  // The handler is driven by hand through EnterVolume, StayVolume, ExitVolume and PlayFrame, which
  // is why the car needs no collider or body.
  GAmeplayScript* Car() {
    auto car = std::make_unique<GameObject>("PlayerCar");
    auto* handler = car->AddComponent<GAmeplayScript>();
    engine.scenes().Add(std::move(car));
    return handler;
  }

  // A trigger volume `name` tagged `tag`, under a parent object (the slot, the marker...).
  GameObject* Volume(const std::string& name, const std::string& tag = "", GameObject* parent = nullptr) {
    auto g = std::make_unique<GameObject>(name);
    g->SetTag(tag);
    // Without a given parent the volume gets a root object of its own. The parent matters because
    // the handler hides it for a parking slot or a checkpoint and finds a traffic light's
    // component on it.
    if (!parent) parent = engine.scenes().Add(std::make_unique<GameObject>(name + "Parent"));
    return parent->AddChild(std::move(g));
  }

  // Writes the objectives still open, in list order, as "type:count" with the numeric enum value:
  // a Parking objective with 2 to go gives "1:2". An empty string means that none is left.
  static std::string Open(const LevelManagerScript& lm) {
    std::string out;
    for (const LevelObjects* o : lm._LevelTargetsobjects)
      out += (out.empty() ? "" : ",") + std::to_string(static_cast<int>(o->_LevelType)) + ":" +
             std::to_string(o->_iTargetCount);
    return out;
  }

  // Eight steps make exactly 1 s and twenty-four exactly 3 s, so a test can stop right on a limit
  // and then see what one more frame does.
  static constexpr float kStep = 0.125f;  // exact in binary, so tenths add up exactly
  kb::Engine engine{kb::EngineOptions{1.0 / 60.0}};
  std::vector<GameObject*> markers_;

 private:
  fs::path dir_;
  std::unique_ptr<kb::SettingsStore> store_;
  int stores_ = 0;
};

// ---- objective counting -------------------------------------------------------------------

struct CountCase {
  const char* label;
  std::vector<Objective> objectives;
  int parkings;
  std::string open;  // "type:count,..." after the events
  bool complete;
};

// One event reaches each open objective of its type, not just the first: with counts 1 and 2, a
// single parking removes the one and leaves the other at 1, hence "1:1". None and Score objectives
// stay open whatever is parked, so that level remains in play.
TEST_F(MissionTest, ParkingEventsCountEveryOpenParkingObjective) {
  const CountCase cases[] = {
      {"count 2, one parking", {{eLEVEL_TYPE::Parking, 2}}, 1, "1:1", false},
      {"count 2, two parkings", {{eLEVEL_TYPE::Parking, 2}}, 2, "", true},
      {"count 0 goes at the first event", {{eLEVEL_TYPE::Parking, 0}}, 1, "", true},
      {"two of one type", {{eLEVEL_TYPE::Parking, 1}, {eLEVEL_TYPE::Parking, 2}}, 1, "1:1", false},
      {"other types untouched", {{eLEVEL_TYPE::CheckPoint, 1}, {eLEVEL_TYPE::Parking, 1}}, 1, "6:1", false},
      {"None and Score never count", {{eLEVEL_TYPE::None, 1}, {eLEVEL_TYPE::Score, 0}}, 3, "0:1,2:0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The case before may have ended its attempt, and the state is static, so it is reset before
    // the next level is built.
    StaticVAriables::ResetToDefaults();
    LevelManagerScript* lm = Level(c.objectives);
    for (int i = 0; i < c.parkings; ++i) lm->CarParkingfunction();
    EXPECT_EQ(Open(*lm), c.open);
    EXPECT_EQ(StaticVAriables::mGameState, c.complete ? eGAME_STATE::None : eGAME_STATE::GamePlay);
  }
}

// The events come in a different order from the list, so objectives are removed from its end and
// its middle while the rest keep their order. Play goes on while Parking is open and ends with the
// event that empties the list.
TEST_F(MissionTest, EachEventCountsItsOwnType) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1},
                                  {eLEVEL_TYPE::CheckPoint, 1},
                                  {eLEVEL_TYPE::Target_Based, 1},
                                  {eLEVEL_TYPE::Time_Based, 1},
                                  {eLEVEL_TYPE::Tailing, 1}});
  lm->Tailingplayer();
  EXPECT_EQ(Open(*lm), "1:1,6:1,4:1,3:1");
  lm->TimerRacegamePLay();
  lm->TargetBased();
  EXPECT_EQ(Open(*lm), "1:1,6:1");
  lm->CheckPointFunction();
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
  lm->CarParkingfunction();
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
}

TEST_F(MissionTest, TheObjectivesAreTheLevelsOwnRecords) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 3}});
  lm->CarParkingfunction();
  // The manager's list points at the records in the level data rather than at copies, so one event
  // turns the level's own 3 into 2.
  EXPECT_EQ(lm->_curreLevelDatas->_levelObjects.front()._iTargetCount, 2);
}

// Counting does not look at the game state, but completion does: the list empties during Pause,
// yet the state stays as it was and no unlock is written.
TEST_F(MissionTest, ALastEventOutsidePlayCountsButDoesNotComplete) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}});
  StaticVAriables::mGameState = eGAME_STATE::Pause;
  lm->CarParkingfunction();
  EXPECT_EQ(Open(*lm), "");
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::Pause);
  EXPECT_FALSE(kb::Prefs::HasKey("UnlockedLevels"));
}

// ---- unlock rule --------------------------------------------------------------------------

TEST_F(MissionTest, CompletionUnlocksTheNextLevelUpToTwentyFive) {
  struct Case {
    int level, stored;  // stored -1 = absent
    int expected;       // -1 = still absent
  };
  const Case cases[] = {{5, 12, 12}, {5, 5, 6}, {5, -1, 6}, {24, 24, 25}, {24, 30, 30}, {25, 24, 24}, {25, -1, -1},
                        {30, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " stored " + std::to_string(c.stored));
    StaticVAriables::ResetToDefaults();
    // Each case needs an empty store; otherwise a number saved by an earlier case would be found
    // where the key should be absent.
    FreshStore();
    if (c.stored >= 0) kb::Prefs::SetInt("UnlockedLevels", c.stored);
    StaticVAriables::_iCurrentLevel = c.level;
    Level({{eLEVEL_TYPE::CheckPoint, 1}})->CheckPointFunction();
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
    if (c.expected < 0)
      EXPECT_FALSE(kb::Prefs::HasKey("UnlockedLevels"));
    else
      EXPECT_EQ(kb::Prefs::GetInt("UnlockedLevels", -1), c.expected);
  }
}

// ---- clock --------------------------------------------------------------------------------

TEST_F(MissionTest, TheAttemptFailsWhenAClockReachesOneSecond) {
  struct Case {
    float time;
    bool fails;
  };
  for (auto c : {Case{1.0f, true}, Case{1.01f, false}, Case{0.5f, true}, Case{30, false}}) {
    SCOPED_TRACE(c.time);
    StaticVAriables::ResetToDefaults();
    LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1, c.time}});
    lm->TimeBasedgameplay();
    EXPECT_EQ(StaticVAriables::mGameState, c.fails ? eGAME_STATE::None : eGAME_STATE::GamePlay);
    // A failed clock stops where it was.
    EXPECT_FLOAT_EQ(lm->_LevelTargetsobjects.front()->_iTimeforLevel, c.fails ? c.time : c.time - kStep);
  }
}

// Eight frames of 0.125 s take one second off both clocks, 40 to 39 and 10 to 9. The shown time
// follows the objective at index 0 even though the other has less time left.
TEST_F(MissionTest, AllClocksRunDownAndTheShownTimeIsObjectiveZeros) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1, 40}, {eLEVEL_TYPE::CheckPoint, 1, 10}});
  for (int i = 0; i < 8; ++i) lm->TimeBasedgameplay();
  EXPECT_FLOAT_EQ(lm->_LevelTargetsobjects[0]->_iTimeforLevel, 39);
  EXPECT_FLOAT_EQ(lm->_LevelTargetsobjects[1]->_iTimeforLevel, 9);
  EXPECT_FLOAT_EQ(LevelManagerScript::GamePlayTimer, 39);
}

TEST_F(MissionTest, ClocksStandStillOutsidePlay) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1, 40}});
  StaticVAriables::mGameState = eGAME_STATE::Pause;
  lm->TimeBasedgameplay();
  EXPECT_FLOAT_EQ(lm->_LevelTargetsobjects[0]->_iTimeforLevel, 40);
}

TEST_F(MissionTest, AHitFailsTheAttempt) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}});
  lm->PlayerhitAiFunction();
  // Failing and completing both leave the state at None, so the state alone does not tell them
  // apart; the open objectives or the stored unlock do.
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
}

TEST_F(MissionTest, AContinueRaisesClocksBelowTwentySecondsAndResumesPlay) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1, 1}, {eLEVEL_TYPE::CheckPoint, 2, 35}});
  lm->TimeBasedgameplay();
  // The continue is only meaningful after a failure. The first clock starts at exactly 1 s, so a
  // single frame is enough to cause one.
  ASSERT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
  // Play is frozen here so that the check below proves the continue itself sets the time scale
  // back to 1.
  kb::Time::SetTimeScale(0);
  lm->Call_AddLifeAfterVideoSuccess();
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
  EXPECT_FLOAT_EQ(kb::Time::timeScale(), 1);
  // One frame's countdown runs at once.
  EXPECT_FLOAT_EQ(lm->_LevelTargetsobjects[0]->_iTimeforLevel, 20 - kStep);
  // 35 s is kept; it had run one frame more, before the walk reached the failing objective 0.
  EXPECT_FLOAT_EQ(lm->_LevelTargetsobjects[1]->_iTimeforLevel, 35 - 2 * kStep);
  EXPECT_FLOAT_EQ(LevelManagerScript::GamePlayTimer, 20 - kStep);
  // Counts already reached stay reached.
  EXPECT_EQ(lm->_LevelTargetsobjects[1]->_iTargetCount, 2);
}

// ---- catalogue, markers, mission text -----------------------------------------------------

TEST_F(MissionTest, ALevelNumberSelectsItsPlaceInItsMapsList) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}});
  const std::pair<int, int> cases[] = {{1, 0}, {3, 2}, {25, 12}, {30, 17}, {4, 0}, {24, 11}, {0, 0}, {31, 0}};
  for (auto [level, index] : cases) {
    StaticVAriables::_iCurrentLevel = level;
    EXPECT_EQ(lm->SceneSelectionToLoad(), index) << "level " << level;
  }
  EXPECT_EQ(lm->City1.size(), 18u);
  EXPECT_EQ(lm->Village1.size(), 12u);
}

TEST_F(MissionTest, SetupOpensTheChosenLevelAndItsFirstObjectiveNamesTheMission) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}, {eLEVEL_TYPE::CheckPoint, 3}});
  EXPECT_TRUE(lm->_goCurrentLevelObject->activeSelf());
  EXPECT_EQ(StaticVAriables::mLevelstate, eLEVEL_TYPE::Parking);
  // The text is joined from the last objective to the first with nothing between the sentences,
  // and the checkpoint sentence carries its count of 3. The level state, in contrast, comes from
  // the first objective.
  EXPECT_EQ(lm->GetTargetText(),
            "You have to cross 3 Checkpoint before you run out of time."
            "Find Parking spot and park your car without fail.");
}

TEST_F(MissionTest, CheckpointMarkersShowOneAtATime) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::CheckPoint, 3}}, 3);
  auto visible = [this] {
    std::string out;
    for (GameObject* m : markers_) out += m->activeSelf() ? "1" : "0";
    return out;
  };
  // The markers were created active, so setup has hidden the second and third.
  EXPECT_EQ(visible(), "100");
  // The trigger handler hides the passed marker; the manager shows the next one.
  for (const char* expected : {"010", "001", "000"}) {
    // The front entry is the marker now showing. ActivateCheckpoint drops it from the list and
    // shows the next, so three rounds use up three markers and the last one leaves the list empty.
    lm->_curreLevelDatas->_TargetsOnMap.front()->SetActive(false);
    lm->ActivateCheckpoint();
    EXPECT_EQ(visible(), expected);
  }
  EXPECT_TRUE(lm->_curreLevelDatas->_TargetsOnMap.empty());
}

// Hiding all but the first marker is tied to checkpoint levels; in a parking level both stay
// visible.
TEST_F(MissionTest, OtherLevelsKeepTheirMarkersAsAuthored) {
  Level({{eLEVEL_TYPE::Parking, 1}}, 2);
  EXPECT_TRUE(markers_[0]->activeSelf());
  EXPECT_TRUE(markers_[1]->activeSelf());
}

// The list of level objects is left empty, so the chosen number has nothing to refer to. Setup
// must then leave a null level and no objectives, and asking for the text must still work.
TEST_F(MissionTest, AMissingLevelObjectIsLoggedAndSetsNothingUp) {
  auto manager = std::make_unique<GameObject>("LevelManager");
  auto* lm = manager->AddComponent<LevelManagerScript>();
  lm->IsDummyLevelSelection = true;
  lm->_iDummyLevelNO = 4;
  engine.scenes().Add(std::move(manager));
  EXPECT_EQ(lm->_goCurrentLevelObject, nullptr);
  EXPECT_TRUE(lm->_LevelTargetsobjects.empty());
  EXPECT_EQ(lm->GetTargetText(), "");
}

// ---- trigger handler ----------------------------------------------------------------------

TEST_F(MissionTest, LeavingTheSlotBeforeOneSecondRestartsTheParkingTimer) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}});
  GAmeplayScript* car = Car();
  // These volumes carry no tag, so the handler has to recognise the two halves by name. Back is
  // placed under Front's parent so that both belong to one slot.
  GameObject* front = Volume("Front");
  GameObject* slot = front->parent();
  GameObject* back = Volume("Back", "", slot);
  car->EnterVolume(*front);
  car->EnterVolume(*back);
  for (int i = 0; i < 7; ++i) car->PlayFrame(kStep);  // 0.875 s
  // The timer counts tenths of a second: 7 x 0.125 s x 10 = 8.75, just short of the limit of 10.
  EXPECT_FLOAT_EQ(car->mitimer, 8.75f);
  car->ExitVolume(*back);
  EXPECT_FLOAT_EQ(car->mitimer, 0);
  // With only the front half occupied, this frame must neither restart the timer nor report a
  // parking.
  car->PlayFrame(kStep);
  EXPECT_EQ(Open(*lm), "1:1");

  car->EnterVolume(*back);
  for (int i = 0; i < 8; ++i) car->PlayFrame(kStep);  // exactly 1 s: reported on the next frame
  EXPECT_EQ(Open(*lm), "1:1");
  EXPECT_TRUE(slot->activeSelf());
  car->PlayFrame(kStep);
  EXPECT_EQ(Open(*lm), "");
  // A parking hides the slot, the parent of both halves, and clears both flags, so the same stay
  // is not reported again.
  EXPECT_FALSE(slot->activeSelf());
  EXPECT_FALSE(car->mbFrontpark);
  EXPECT_FALSE(car->mbBackpark);
}

// Twenty frames are 2.5 s, well past the one-second limit, yet the timer does not even start until
// both halves are occupied.
TEST_F(MissionTest, OneSlotHalfAloneNeverParks) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}});
  GAmeplayScript* car = Car();
  car->EnterVolume(*Volume("Front"));
  for (int i = 0; i < 20; ++i) car->PlayFrame(kStep);
  EXPECT_FLOAT_EQ(car->mitimer, 0);
  EXPECT_EQ(Open(*lm), "1:1");
}

TEST_F(MissionTest, TheEndZoneCountsOnlyAfterTheStartZone) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Time_Based, 2}});
  GAmeplayScript* car = Car();
  GameObject* end = Volume("EndZone", "End");
  // Entering the end zone before the start zone is not remembered: the flag stays false, and the
  // car has to enter the end zone again after the start.
  car->EnterVolume(*end);
  car->PlayFrame(kStep);
  EXPECT_FALSE(car->mbEnd);
  EXPECT_EQ(Open(*lm), "3:2");
  car->EnterVolume(*Volume("StartZone", "Start"));
  car->EnterVolume(*end);
  EXPECT_TRUE(car->mbEnd);
  // Reported every frame from then on: a count of 2 takes two frames.
  car->PlayFrame(kStep);
  EXPECT_EQ(Open(*lm), "3:1");
  car->PlayFrame(kStep);
  EXPECT_EQ(Open(*lm), "");
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
}

TEST_F(MissionTest, ACheckpointIsReportedOnceAndItsMarkerHidden) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::CheckPoint, 3}}, 3);
  GAmeplayScript* car = Car();
  // The gate hangs under the first marker, so hiding the volume's parent hides that marker. The
  // second frame brings no further report, which leaves the count of 3 at 2 rather than 1.
  GameObject* volume = Volume("Gate", "Checkpoint", markers_[0]);
  car->EnterVolume(*volume);
  car->PlayFrame(kStep);
  car->PlayFrame(kStep);
  EXPECT_EQ(Open(*lm), "6:2");
  EXPECT_FALSE(markers_[0]->activeSelf());
  EXPECT_TRUE(markers_[1]->activeSelf());
}

TEST_F(MissionTest, TrafficAndFailZonesFailOnlyDuringPlay) {
  for (const char* tag : {"AICARS", "LevelFailCollider"}) {
    SCOPED_TRACE(tag);
    StaticVAriables::ResetToDefaults();
    Level({{eLEVEL_TYPE::Parking, 1}});
    GAmeplayScript* car = Car();
    GameObject* volume = Volume("Thing", tag);
    // Entering during Pause has no effect, so the car enters the same volume again once play is
    // on, and only then does the attempt end.
    StaticVAriables::mGameState = eGAME_STATE::Pause;
    car->EnterVolume(*volume);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::Pause);
    StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    car->EnterVolume(*volume);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
  }
}

TEST_F(MissionTest, ASavePointIsRememberedAndTheCarPutBackTurnedAQuarter) {
  Level({{eLEVEL_TYPE::Parking, 1}});
  GAmeplayScript* car = Car();
  GameObject* save = Volume("Save", "Savepoint");
  save->transform().SetPosition({5, 0, 12});
  save->transform().SetEulerAngles({0, 180, 0});
  car->EnterVolume(*save);
  EXPECT_TRUE(car->CarHitToSavepoint);
  EXPECT_EQ(car->CarCollidedObj, save);
  // The car is moved well away first, so its return to (5, 12) can only come from the save point.
  // The save point faces 180 degrees and the car ends up at 90.
  car->transform().SetPosition({40, 0, 80});
  car->SetCarPositionAfterFail();
  kb::Vector3 p = car->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.z, 12, 1e-4);
  EXPECT_NEAR(car->transform().heading(), 90, 1e-3);
  // The car is not released at once; SetCarFree is left pending as a delayed call.
  EXPECT_TRUE(car->IsInvoking(&GAmeplayScript::SetCarFree));
}

TEST_F(MissionTest, TheSignalFlagFollowsTheLightOfTheZone) {
  Level({{eLEVEL_TYPE::Parking, 1}});
  GAmeplayScript* car = Car();
  GameObject* zone = Volume("Zone", "SignalTrigger");
  // The light sits on the zone's parent, where the handler looks for it. Position 0 sets the flag
  // on entry and position 1 clears it on the next stay, so the light is read afresh each time.
  auto* light = zone->parent()->AddComponent<TrafficSignalController>();
  light->Mypos = 0;
  car->EnterVolume(*zone);
  EXPECT_TRUE(car->mbSignal);
  light->Mypos = 1;
  StaticVAriables::mGameState = eGAME_STATE::Pause;  // staying follows the light in any state
  car->StayVolume(*zone);
  EXPECT_FALSE(car->mbSignal);
  car->ExitVolume(*zone);
  // Leaving the zone schedules Signalfunction for later.
  EXPECT_TRUE(car->IsInvoking(&GAmeplayScript::Signalfunction));
}

TEST_F(MissionTest, APassengerIsPickedUpAfterThreeSecondsAndADropWaitsUntilTheyAreOnBoard) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Target_Based, 1}});
  GAmeplayScript* car = Car();
  GameObject* pickup = Volume("PickupArea");
  auto* group = pickup->parent()->AddComponent<PassengerScript>();
  group->_goPassenger = pickup->parent()->AddChild(std::make_unique<GameObject>("Passenger"));
  GameObject* drop = Volume("DropArea");
  // The passenger state is static and shared between tests, so it is set here rather than relied
  // on.
  PassengerScript::mPassengerstate = ePassengerState::None;

  // The drop area first: the timer reaches its limit and waits there.
  car->EnterVolume(*drop);
  // Thirty frames would add up to 37.5 tenths, so a reading of 30 shows that the timer is held at
  // its limit. The drop flag stays set because nobody is on board.
  for (int i = 0; i < 30; ++i) car->PlayFrame(kStep);
  EXPECT_FLOAT_EQ(car->miCarDroptime, 30);
  EXPECT_TRUE(car->mbdroped);
  car->ExitVolume(*drop);
  car->PlayFrame(kStep);
  // Once the car has left, the next frame takes the timer back to 0, so the later drop has to wait
  // its full three seconds.
  EXPECT_FLOAT_EQ(car->miCarDroptime, 0);

  car->EnterVolume(*pickup);
  EXPECT_EQ(car->go_PassengerParent, pickup->parent());
  for (int i = 0; i < 24; ++i) car->PlayFrame(kStep);  // exactly 3 s
  EXPECT_TRUE(pickup->activeSelf());
  car->PlayFrame(kStep);
  EXPECT_FALSE(pickup->activeSelf());
  EXPECT_FALSE(car->mbpicked);
  EXPECT_EQ(PassengerScript::mPassengerstate, ePassengerState::Oncar);

  car->EnterVolume(*drop);
  // Twenty-four frames fill the timer to 3 s and the twenty-fifth carries out the drop. The
  // passenger is on board by now, so the area hides and the single objective completes the level.
  for (int i = 0; i < 25; ++i) car->PlayFrame(kStep);
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_EQ(Open(*lm), "");
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::None);
}

// The list of cars takes in the followers under the level object that are active. The parked one
// is neither listed nor paused, while the moving one is paused outside GamePlay and released when
// play returns.
TEST_F(MissionTest, TrafficFollowsThePlayStateAndInactiveCarsAreLeftAlone) {
  LevelManagerScript* lm = Level({{eLEVEL_TYPE::Parking, 1}});
  lm->AIcarStateChange();  // no traffic: nothing to do
  EXPECT_TRUE(lm->ChildObj.empty());
  GameObject* level = lm->_goCurrentLevelObject;
  auto* moving = level->AddChild(std::make_unique<GameObject>("Car"))->AddComponent<kb::WaypointFollower>();
  GameObject* parked = level->AddChild(std::make_unique<GameObject>("Parked"));
  auto* idle = parked->AddComponent<kb::WaypointFollower>();
  parked->SetActive(false);
  engine.Step();

  StaticVAriables::mGameState = eGAME_STATE::Pause;
  lm->AIcarStateChange();
  EXPECT_EQ(lm->ChildObj, std::vector<kb::WaypointFollower*>{moving});
  EXPECT_TRUE(moving->paused());
  EXPECT_FALSE(idle->paused());
  StaticVAriables::mGameState = eGAME_STATE::GamePlay;
  lm->AIcarStateChange();
  EXPECT_FALSE(moving->paused());
}

}  // namespace
