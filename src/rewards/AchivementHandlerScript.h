#pragma once
// The achievement checks. No game-services connection exists yet, so a met condition is
// reported nowhere; the checks mark the moments where such a connection will attach.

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

  // A gameplay scene started for level 10. The check has no condition of its own; the
  // services connection decides what it unlocks.
  virtual void firstatemptTenthlevel();

 protected:
  void Awake() override;
};
