/*
 * Sets up one level in Awake and then keeps its rules: goal events and clocks both work on the
 * list of open objectives, and the level is complete when that list is empty. The list points into
 * the level object's own LevelData, so counts and remaining times change in that record.
 * GAmeplayScript drives the rules from its frame; a fail or a completion takes the shared game
 * state out of GamePlay, which stops that frame, and a continue puts it back. Awake has to choose
 * the level before Start can aim the camera, take the total time and fill the minimap.
 */
#include "missions/LevelManagerScript.h"

#include "adframework/AdManager.h"
#include "missions/GAmeplayScript.h"
#include "missions/MissionHud.h"
#include "missions/PassengerScript.h"
#include "platform/animation/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/WaypointFollower.h"
#include "platform/storage/Prefs.h"
#include "state/GameEnums.h"
#include "state/StaticVAriables.h"

namespace {

// Completing level 24 opens 25, the highest value this rule writes; later levels leave the stored
// one alone.
constexpr int kLastUnlockingLevel = 24;
// Progress is read and written under this key; changing it would leave what players have stored
// behind.
const char* const kUnlockedLevels = "UnlockedLevels";

}  // namespace

// ---- level catalogue ----------------------------------------------------------------------

const std::vector<int>& LevelManagerScript::CityLevels() {
  // The order matters: a level's place here is the index of its object in _goLevelData. The city
  // and village lists share no number, so a level belongs to one map.
  static const std::vector<int> levels{1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 25, 26, 27, 28, 29, 30};
  return levels;
}

const std::vector<int>& LevelManagerScript::VillageLevels() {
  static const std::vector<int> levels{4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24};
  return levels;
}

// Appends to the list that SceneSelectionToLoad searches, so places match the catalogue only if
// City1 starts out empty. Villagevalue works the same way.
void LevelManagerScript::Cityvalues() { City1.insert(City1.end(), CityLevels().begin(), CityLevels().end()); }

void LevelManagerScript::Villagevalue() {
  Village1.insert(Village1.end(), VillageLevels().begin(), VillageLevels().end());
}

int LevelManagerScript::SceneSelectionToLoad() const {
  // Both lists are searched whatever the map: a level's index is its place in its own list.
  int index = 0;
  // Level 8 is found at place 4 of City1, level 10 at place 3 of Village1. A level in neither list
  // gives 0, the first level object.
  for (size_t p = 0; p < City1.size(); ++p)
    if (City1[p] == StaticVAriables::_iCurrentLevel) index = static_cast<int>(p);
  for (size_t p = 0; p < Village1.size(); ++p)
    if (Village1[p] == StaticVAriables::_iCurrentLevel) index = static_cast<int>(p);
  return index;
}

// ---- setup ------------------------------------------------------------------------------

void LevelManagerScript::Awake() {
  // Every gameplay scene starts with nobody on board, whatever level it sets up: a passenger
  // still on board when the last level ended would otherwise be dropped in this one.
  PassengerScript::mPassengerstate = ePassengerState::None;
  // Both lists have to be filled before SceneSelectionToLoad searches them. Instance is set ahead
  // of the checks below, so the manager can be found even when no level is set up.
  Cityvalues();
  Villagevalue();
  Instance = this;

  // The dummy number is used directly as an index into _goLevelData; it is not a level number.
  int index = IsDummyLevelSelection ? _iDummyLevelNO : SceneSelectionToLoad();
  // A null entry counts as missing too. Returning here means that no car is built and no marker is
  // touched.
  if (index < 0 || index >= static_cast<int>(_goLevelData.size()) || !_goLevelData[index]) {
    kb::Log::Error("LevelManagerScript: the map has no level object ", index, " (", _goLevelData.size(),
                   " authored); no level is set up");
    return;
  }
  _goCurrentLevelObject = _goLevelData[index];
  _goCurrentLevelObject->SetActive(true);

  LevelData* data = _goCurrentLevelObject->GetComponent<LevelData>();
  if (!data || data->_LevelTargets._levelObjects.empty()) {
    kb::Log::Error("LevelManagerScript: level object \"", _goCurrentLevelObject->Path(),
                   "\" has no LevelData with an objective; no level is set up");
    return;
  }
  _curreLevelDatas = &data->_LevelTargets;
  StaticVAriables::mLevelstate = _curreLevelDatas->_levelObjects.front()._LevelType;

  _LevelTargetsobjects.clear();
  // The pointers hold only while _levelObjects keeps its elements in place; adding or removing a
  // record there could leave them dangling. Finished objectives are erased from this list alone,
  // not from the record.
  for (LevelObjects& objective : _curreLevelDatas->_levelObjects) _LevelTargetsobjects.push_back(&objective);

  // The car takes its start from _curreLevelDatas and the markers depend on the objective list, so
  // both steps come after those are filled.
  SpawnPlayerCar();
  DeactivateAllcheckpoint();
}

void LevelManagerScript::SpawnPlayerCar() {
  int car = StaticVAriables::_icurrentCar;
  // A car number out of range or an empty template name leaves _goPlayerCar unset, and Start then
  // does not touch the camera.
  if (car < 0 || car >= static_cast<int>(_goCars.size()) || _goCars[car].name.empty()) {
    kb::Log::Error("LevelManagerScript: no car template for car ", car, " (", _goCars.size(), " authored)");
    return;
  }
  // A level without a _StartPOS builds its car at the default position and rotation.
  kb::Vector3 position;
  kb::Quaternion rotation;
  if (kb::GameObject* start = _curreLevelDatas->_StartPOS) {
    position = start->transform().position();
    rotation = start->transform().rotation();
  }
  _goPlayerCar = kb::Instantiate(_goCars[car].name, position, rotation);
  if (!_goPlayerCar) kb::Log::Error("LevelManagerScript: the car template \"", _goCars[car].name, "\" did not build");
}

void LevelManagerScript::Start() {
  if (_goPlayerCar)
    if (auto* rig = kb::Engine::Get().FindObjectOfType<kb::FollowCameraRig>()) {
      rig->target = &_goPlayerCar->transform();
      // The level opens behind its car, not with a swing round from where the map author left the rig.
      rig->SnapToTarget();
    }
  // The total comes from the first objective alone, even if another one has more time.
  if (!_LevelTargetsobjects.empty()) TotalTimeForGame = _LevelTargetsobjects.front()->_iTimeforLevel;
  RegisterMapTargets();
}

// ---- checkpoints ------------------------------------------------------------------------

void LevelManagerScript::DeactivateAllcheckpoint() {
  if (!_curreLevelDatas || _LevelTargetsobjects.empty()) return;
  // The markers are handled one by one only while the first open objective is of the CheckPoint
  // type; in other levels they stay as authored.
  if (_LevelTargetsobjects.front()->_LevelType != eLEVEL_TYPE::CheckPoint) return;
  auto& markers = _curreLevelDatas->_TargetsOnMap;
  for (kb::GameObject* marker : markers)
    if (marker) marker->SetActive(false);
  // Only the front marker is opened; ActivateCheckpoint moves the list on from there.
  if (!markers.empty() && markers.front()) markers.front()->SetActive(true);
}

void LevelManagerScript::ActivateCheckpoint() {
  if (!_curreLevelDatas || _LevelTargetsobjects.empty()) return;
  if (_LevelTargetsobjects.front()->_LevelType != eLEVEL_TYPE::CheckPoint) return;
  auto& markers = _curreLevelDatas->_TargetsOnMap;
  if (markers.empty()) return;
  // The front marker is the one just passed. It is taken off the list but not hidden here;
  // PlayFrame hides the touched volume's parent after this call. With markers A, B and C, the
  // first call leaves B and C and shows B, and the third leaves nothing to show.
  markers.erase(markers.begin());
  if (!markers.empty() && markers.front()) markers.front()->SetActive(true);
}

// ---- mission text -----------------------------------------------------------------------

std::string LevelManagerScript::GetTargetText() const {
  std::string text;
  // Goes from the last objective to the first, so the text of the last one listed comes first.
  // None and Score add nothing.
  for (auto it = _LevelTargetsobjects.rbegin(); it != _LevelTargetsobjects.rend(); ++it) {
    const LevelObjects& objective = **it;
    switch (objective._LevelType) {
      case eLEVEL_TYPE::Parking:
        text += "Find Parking spot and park your car without fail.";
        break;
      case eLEVEL_TYPE::Time_Based:
        text += "Make sure you reach your destination on time. ";
        break;
      case eLEVEL_TYPE::Target_Based:
        text += "Pick up and drop-off the passenger at the destination carefully.";
        break;
      case eLEVEL_TYPE::Tailing:
        text += "Look at distance bar to maintain the speed. ";
        break;
      case eLEVEL_TYPE::CheckPoint:
        // CountEvent lowers this count in the same record, so the text gives what is still to
        // cross: 5 at the start reads 4 after one checkpoint.
        text += "You have to cross " + std::to_string(objective._iTargetCount) +
                " Checkpoint before you run out of time.";
        break;
      case eLEVEL_TYPE::None:
      case eLEVEL_TYPE::Score:
        break;
    }
  }
  return text;
}

// ---- traffic ----------------------------------------------------------------------------

void LevelManagerScript::AIcarStateChange() {
  if (!_goCurrentLevelObject) return;
  std::vector<kb::WaypointFollower*> followers = _goCurrentLevelObject->GetComponentsInChildren<kb::WaypointFollower>();
  // A level without followers leaves ChildObj and trafficHeld_ as they were.
  if (followers.empty()) return;
  ChildObj = std::move(followers);
  bool play = StaticVAriables::mGameState == eGAME_STATE::GamePlay;
  // Written only here, so TrafficHeld answers for the last call and not for the game state of the
  // moment; this has to be called again after the state changes.
  trafficHeld_ = !play;
  for (kb::WaypointFollower* follower : ChildObj) {
    if (play)
      follower->Resume();
    else
      follower->Pause();
  }
}

// ---- mission events ---------------------------------------------------------------------

void LevelManagerScript::CountEvent(eLEVEL_TYPE type) {
  // From the last to the first, so removing one never skips the next; every open objective
  // of the type counts the event.
  for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) {
    // A target count of 3 takes three events. A count of 0 is not lowered further, and the
    // objective goes with the first event.
    LevelObjects& objective = *_LevelTargetsobjects[i];
    if (objective._LevelType != type) continue;
    if (objective._iTargetCount > 0) --objective._iTargetCount;
    if (objective._iTargetCount <= 0) _LevelTargetsobjects.erase(_LevelTargetsobjects.begin() + static_cast<long>(i));
  }
  // Checked after the whole pass, so several objectives finished by one event complete the level
  // once.
  CheckLevelComplition();
}

void LevelManagerScript::CarParkingfunction() { CountEvent(eLEVEL_TYPE::Parking); }
void LevelManagerScript::CheckPointFunction() { CountEvent(eLEVEL_TYPE::CheckPoint); }
void LevelManagerScript::TargetBased() { CountEvent(eLEVEL_TYPE::Target_Based); }
void LevelManagerScript::TimerRacegamePLay() { CountEvent(eLEVEL_TYPE::Time_Based); }
void LevelManagerScript::Tailingplayer() { CountEvent(eLEVEL_TYPE::Tailing); }

// The stored value never goes down: level 3 with 10 stored gives 10, level 10 with 10 stored gives
// 11, and level 25 gives back what is stored.
int LevelManagerScript::UnlockedAfterCompleting(int level, int stored) {
  if (level > kLastUnlockingLevel) return stored;
  return stored < level + 1 ? level + 1 : stored;
}

void LevelManagerScript::CheckLevelComplition() {
  // Completion takes the state out of GamePlay below, so a later event cannot complete the level
  // twice; one that arrives after a fail does not complete it either.
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) return;
  if (!_LevelTargetsobjects.empty()) return;
  StaticVAriables::mGameState = eGAME_STATE::None;
  MissionHud::LevelCompleted();

  int level = StaticVAriables::_iCurrentLevel;
  if (level > kLastUnlockingLevel) return;
  // With nothing stored the default of 0 applies, and completing level 1 writes 2.
  int stored = kb::Prefs::GetInt(kUnlockedLevels, 0);
  int unlocked = UnlockedAfterCompleting(level, stored);
  if (unlocked != stored) kb::Prefs::SetInt(kUnlockedLevels, unlocked);
}

// ---- clock and failures -----------------------------------------------------------------

void LevelManagerScript::TimeBasedgameplay() {
  bool offerRaised = false;
  // Each open objective has its own clock. GamePlayTimer is overwritten at each step, so after a
  // full pass in play it holds the time of the first objective, which is visited last.
  for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) {
    LevelObjects& objective = *_LevelTargetsobjects[i];
    // Tested before the subtraction: a clock at 1.01 with a frame of 0.02 goes to 0.99 now and
    // fails on the next call.
    if (objective._iTimeforLevel <= kFailSeconds) {
      StaticVAriables::mGameState = eGAME_STATE::None;
      // Two objectives running out in the same frame raise one offer, not two.
      if (!offerRaised) MissionHud::RaiseContinueOffer(eFAIL_REASON::Time);
      offerRaised = true;
    }
    // Once one objective has timed out, those visited after it in this pass keep their time, since
    // the state is no longer GamePlay.
    if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) {
      objective._iTimeforLevel -= kb::Time::deltaTime();
      GamePlayTimer = objective._iTimeforLevel;
    }
  }
}

void LevelManagerScript::PlayerhitAiFunction() { FailAttempt(eFAIL_REASON::Traffic); }

void LevelManagerScript::PlayerEnteredFailZone() { FailAttempt(eFAIL_REASON::FailZone); }

void LevelManagerScript::PlayerRanIntoTailedCar() { FailAttempt(eFAIL_REASON::TooClose); }

// Ends play but leaves the open objectives as they are, so a continue goes on with the same
// counts.
void LevelManagerScript::FailAttempt(eFAIL_REASON why) {
  StaticVAriables::mGameState = eGAME_STATE::None;
  MissionHud::RaiseContinueOffer(why);
}

void LevelManagerScript::Call_AddLifeAfterVideoSuccess() {
  kb::Time::SetTimeScale(1);
  // Only the village has save points worth going back to; elsewhere the car goes on from
  // where it stopped.
  if (kb::SceneManager::GetActiveScene().name() == "Village1" && GAmeplayScript::Instance &&
      GAmeplayScript::Instance->CarHitToSavepoint)
    GAmeplayScript::Instance->SetCarPositionAfterFail();
  for (size_t i = _LevelTargetsobjects.size(); i-- > 0;) {
    LevelObjects& objective = *_LevelTargetsobjects[i];
    // A clock at 0.98 goes to 20, one at 45 stays at 45. This has to come before the clock runs
    // below, since one still at or under kFailSeconds would end play again at once.
    if (objective._iTimeforLevel < kContinueSeconds) objective._iTimeforLevel = kContinueSeconds;
  }
  // Set before the clock runs; otherwise TimeBasedgameplay would skip the subtraction and leave
  // GamePlayTimer at the old time.
  StaticVAriables::mGameState = eGAME_STATE::GamePlay;
  TimeBasedgameplay();
  if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::InGame, 1, 0);
}

// ---- registration -----------------------------------------------------------------------

KB_REGISTER_COMPONENT(LevelManagerScript) {
  // _curreLevelDatas and trafficHeld_ are not registered: Awake and AIcarStateChange set them at
  // run time.
  r.Field("_goLevelData", &LevelManagerScript::_goLevelData)
      .Field("IsDummyLevelSelection", &LevelManagerScript::IsDummyLevelSelection)
      .Field("_iDummyLevelNO", &LevelManagerScript::_iDummyLevelNO)
      .Field("_goCars", &LevelManagerScript::_goCars)
      .Field("_goCurrentLevelObject", &LevelManagerScript::_goCurrentLevelObject)
      .Field("_LevelTargetsobjects", &LevelManagerScript::_LevelTargetsobjects)
      .Field("_goPlayerCar", &LevelManagerScript::_goPlayerCar)
      .Field("TotalTimeForGame", &LevelManagerScript::TotalTimeForGame)
      .Field("ChildObj", &LevelManagerScript::ChildObj)
      .Field("City1", &LevelManagerScript::City1)
      .Field("Village1", &LevelManagerScript::Village1)
      .Operation("Cityvalues", &LevelManagerScript::Cityvalues)
      .Operation("Villagevalue", &LevelManagerScript::Villagevalue)
      .Operation("CheckLevelComplition", &LevelManagerScript::CheckLevelComplition)
      .Operation("DeactivateAllcheckpoint", &LevelManagerScript::DeactivateAllcheckpoint)
      .Operation("ActivateCheckpoint", &LevelManagerScript::ActivateCheckpoint)
      .Operation("AIcarStateChange", &LevelManagerScript::AIcarStateChange)
      .Operation("CarParkingfunction", &LevelManagerScript::CarParkingfunction)
      .Operation("CheckPointFunction", &LevelManagerScript::CheckPointFunction)
      .Operation("TargetBased", &LevelManagerScript::TargetBased)
      .Operation("TimerRacegamePLay", &LevelManagerScript::TimerRacegamePLay)
      .Operation("Tailingplayer", &LevelManagerScript::Tailingplayer)
      .Operation("TimeBasedgameplay", &LevelManagerScript::TimeBasedgameplay)
      .Operation("PlayerhitAiFunction", &LevelManagerScript::PlayerhitAiFunction)
      .Operation("PlayerEnteredFailZone", &LevelManagerScript::PlayerEnteredFailZone)
      .Operation("PlayerRanIntoTailedCar", &LevelManagerScript::PlayerRanIntoTailedCar)
      .Operation("Call_AddLifeAfterVideoSuccess", &LevelManagerScript::Call_AddLifeAfterVideoSuccess);
}

KB_REGISTER_STATICS(LevelManagerScript) {
  // The timer belongs to the class and not to one component, so it is registered apart from the
  // fields above.
  kb::RegisterStaticField("LevelManagerScript", "GamePlayTimer", &LevelManagerScript::GamePlayTimer);
}
