#pragma once
// When the retention rewards are offered: at the first showing of the main menu in a launch,
// one after the other, the welcome gift until it has been taken once, the offline earnings for
// at least one whole hour away, then the daily gift once per calendar day. While the game runs after that count, the offline-earnings moment is kept at
// "now" (every minute, when the focus goes, at quit), so time spent playing is not paid as time
// away. A moment that lies ahead of the clock (a clock set back) is left alone until the clock
// passes it: no offer is paid twice by moving the clock to and fro. Lives with the framework root.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/WallClock.h"

class RetentionOffers : public kb::Component {
 public:
  static inline kb::Slot<RetentionOffers> Instance;
  static inline const std::string MenuSceneName = "MenuScene";

  float menuOfferDelay = 1;      // seconds after the menu has loaded
  float minimumHoursAway = 1;    // shorter absences earn nothing and show nothing
  float keepMomentSeconds = 60;  // how often the offline moment is kept at "now" while playing
  bool menuOffersMade = false;   // the menu of this launch has had its offers

  // Whether the welcome gift is still to be given (a build with a welcome reward).
  static bool WelcomeGiftDue();
  // Whether the daily gift is due now: a later calendar day than its stored moment.
  static bool DailyGiftDue();
  // Whole hours away worth paying now; 0 when under the minimum or the clock stands before the
  // stored moment.
  double HoursAwayToPay() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  kb::Routine OfferOnMenu();
  void KeepOfflineMomentCurrent();
  int loadedListener_ = 0;
  bool counted_ = false;  // this launch's time away has been counted (or found too short)
  kb::WallClock::TimePoint lastKept_{};
};
