#pragma once
// The achievement checks, run at their moments by the pages that know them. A met condition
// goes to the framework manager's game-services entry point (AdManager::ReportAchievement),
// behind which this build keeps a local record (LocalGameServices).

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class AchivementHandlerScript : public kb::Component {
 public:
  static inline kb::Slot<AchivementHandlerScript> _instance;
  // The slot, or the handler of a loaded scene found and kept there; nullptr when none.
  static AchivementHandlerScript* Instance();
  // Consecutive level results with three stars; a failed level starts the run over. Lives
  // for the process, never stored.
  static inline int _ThreeStarCount = 0;

  // "UnlockedLevels" at 5, 12, 20 or more.
  virtual void UnlockFifithLevel();
  virtual void UnlockTwelthLevel();
  virtual void UnlockTwentythLevel();
  // "UnlockedCar" at 3 or more.
  virtual void ThirdCarUnlock();
  virtual void UnLockAllcar();
  virtual void ThreeStarContinuesly();
  virtual void ThreeStarOnLastLevel();
  virtual void FacebookShare();
  virtual void UnLockAllLevels();
  // A gameplay scene started for level 10.
  virtual void firstatemptTenthlevel();

 protected:
  void Awake() override;
};
