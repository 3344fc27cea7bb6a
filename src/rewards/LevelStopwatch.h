#pragma once
// On the gameplay HUD: counts the seconds of driving (time in the GamePlay state) and, when
// the level is won, hands them to the framework manager's board entry point and runs the
// level-progress achievement checks, whose counter the win has just raised.

#include "platform/core/Component.h"

class LevelStopwatch : public kb::Component {
 public:
  float DrivingSeconds = 0;
  bool Reported = false;

 protected:
  void Update() override;

 private:
  void ReportWin();
};
