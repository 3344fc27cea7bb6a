#pragma once
// The tailing follower on the player car: each frame of play it measures the distance to the
// car being tailed, slides the HUD's distance-bar needle from the bar's centre (the allowed
// distance) toward its left end (too close) or right end (too far), and raises the continue
// offer while the ratio lies in either failure band. It works once the HUD has run
// InitializeItems in a tailing level; before that it writes one warning and idles.

#include "missions/MissionHud.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class AI_Followrscript : public kb::Component {
 public:
  kb::GameObject* T_targetAI = nullptr;
  float mfMaxDistance = 30;
  float mfmydistace = 0;
  float mfTotalDIstance = 0;
  float mfTotalAngle = 0;
  kb::Vector3 _mvTarget;
  kb::GameObject* _goNeedleBar = nullptr;
  kb::GameObject* Needle = nullptr;
  float TotalMoveArea = 0;
  float NeedleX = 0;
  kb::Vector3 mvNeedlePOs;
  bool mbwarning = false;

  void InitializeItems();
  void FindDistacetoAI();
  void needleBarPositioning();

  // The ratio the needle shows: -1 at distance 0, 0 at `allowed`, 1 at twice it and beyond.
  static float DistanceRatio(float distance, float allowed);
  // Why a ratio fails the attempt, or None: closer than 1 % of the allowed distance, or
  // between 1.99 and 2 times it (a ratio clamped to 1 is out of sight, not failing).
  static eFAIL_REASON FailureOf(float ratio);

  static constexpr float kTurnedAwayDegrees = 45;
  static constexpr float kTurnedAwayAllowance = 5;
  static constexpr float kNeedleRate = 5;

 protected:
  void Update() override;

 private:
  float ratio_ = 0;
};
