#pragma once
// The level of a gameplay scene: picks the chosen level object of the map, opens its
// objectives, places the player car and the checkpoint markers, writes the mission text and
// pauses or resumes the level's traffic. Also the mission rules: events count the open
// objectives down, the last one done completes the level; the objectives' clocks run down
// every frame of play and a time-out or a hit raises the HUD's continue offer.

#include <string>
#include <vector>

#include "missions/LevelData.h"
#include "missions/MissionHud.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceSlot.h"
#include "platform/scenefile/Registry.h"

namespace kb {
class WaypointFollower;
}

class LevelManagerScript : public kb::Component {
 public:
  static inline kb::Slot<LevelManagerScript> Instance;
  // Remaining time of the running level as the HUD shows it; kept across scenes until the
  // new level's timer first runs.
  static inline float GamePlayTimer = 0;

  // ---- layout ----
  std::vector<kb::GameObject*> _goLevelData;  // one level object per entry of the map's list
  bool IsDummyLevelSelection = false;
  int _iDummyLevelNO = 0;
  std::vector<kb::TemplateRef> _goCars;  // indexed by StaticVAriables::_icurrentCar

  // ---- set up ----
  kb::GameObject* _goCurrentLevelObject = nullptr;
  LevelTargets* _curreLevelDatas = nullptr;
  std::vector<LevelObjects*> _LevelTargetsobjects;
  kb::Handle<kb::GameObject> _goPlayerCar;  // built from its template, so others may outlive it
  float TotalTimeForGame = 0;
  std::vector<kb::WaypointFollower*> ChildObj;
  std::vector<int> City1;
  std::vector<int> Village1;

  // ---- level catalogue and setup ----
  // The catalogue: the level numbers each map holds, in the order of its level objects.
  static const std::vector<int>& CityLevels();
  static const std::vector<int>& VillageLevels();
  int SceneSelectionToLoad() const;
  void Cityvalues();
  void Villagevalue();
  void DeactivateAllcheckpoint();
  void ActivateCheckpoint();
  std::string GetTargetText() const;
  void AIcarStateChange();
  // Whether the level's traffic is held because the game is out of play (a panel is up).
  bool TrafficHeld() const { return trafficHeld_; }
  // Gives the minimap a blip for each goal and traffic car of the level (LevelMapTargets.cpp).
  void RegisterMapTargets();

  // ---- mission events ----
  void CarParkingfunction();
  void CheckPointFunction();
  void TargetBased();
  void TimerRacegamePLay();
  void Tailingplayer();
  void CheckLevelComplition();

  // ---- clock and failures ----
  void TimeBasedgameplay();
  void PlayerhitAiFunction();
  // The car entered a fail zone: the attempt fails as by a hit, for its own reason.
  void PlayerEnteredFailZone();
  // The car ran into the car it was tailing: a hit, told as coming too close.
  void PlayerRanIntoTailedCar();
  void Call_AddLifeAfterVideoSuccess();

  // The unlock rule on its own: the value "UnlockedLevels" should hold after completing
  // `level` when it holds `stored` (levels 25 and above unlock nothing).
  static int UnlockedAfterCompleting(int level, int stored);

  // Objectives below this are raised to it by a continue.
  static constexpr float kContinueSeconds = 20;
  // A clock at or below this fails the attempt: the shown time never reaches zero.
  static constexpr float kFailSeconds = 1;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CountEvent(eLEVEL_TYPE type);
  void FailAttempt(eFAIL_REASON why);
  void SpawnPlayerCar();

  bool trafficHeld_ = false;
};
