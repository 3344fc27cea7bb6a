/*
 * Turns the distance to the tailed car into one ratio that drives both the needle and the failure
 * check. InitializeItems must come first, as it finds the car, the bar and the needle. Each frame
 * of play then measures, moves the needle and checks for failure, in that order, because the last
 * two steps read the ratio the first one stores.
 */
#include "missions/AI_Followrscript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/RectTransform.h"
#include "state/StaticVAriables.h"

namespace {

constexpr float kFailBand = 0.99f;

// The angle in degrees, from 0 to 180; a vector of almost no length has no direction and gives 0.
float AngleBetween(kb::Vector3 a, kb::Vector3 b) {
  float lengths = a.Magnitude() * b.Magnitude();
  if (lengths < 1e-6f) return 0;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  float c = std::clamp(kb::Vector3::Dot(a, b) / lengths, -1.f, 1.f);
  return std::acos(c) * 57.29577951f;
}

}  // namespace

// `allowed` must be above zero, since it is the divisor. With 30 allowed, 15 units give -0.5 and
// 45 give 0.5.
float AI_Followrscript::DistanceRatio(float distance, float allowed) {
  return std::clamp(distance / allowed - 1.f, -1.f, 1.f);
}

// With 30 units allowed, a distance under 0.3 is too close and one between 59.7 and 60 is too far.
// From 60 on the ratio is exactly 1 and gives None.
eFAIL_REASON AI_Followrscript::FailureOf(float ratio) {
  if (ratio < -kFailBand) return eFAIL_REASON::TooClose;
  if (ratio > kFailBand && ratio < 1) return eFAIL_REASON::TooFar;
  return eFAIL_REASON::None;
}

void AI_Followrscript::InitializeItems() {
  T_targetAI = kb::GameObject::Find("FollowAI/AiCar");
  _goNeedleBar = kb::GameObject::FindWithTag("NeedleBar");
  Needle = nullptr;
  if (_goNeedleBar && !_goNeedleBar->children().empty()) Needle = _goNeedleBar->children().front().get();
  // The needle is placed from the bar's centre, so half the width is its full travel to either
  // end.
  if (auto* bar = _goNeedleBar ? _goNeedleBar->GetComponent<kb::RectTransform>() : nullptr)
    TotalMoveArea = bar->CanvasRect().width * 0.5f;
  // The smoothing starts from where the needle now stands, so it glides from there instead of
  // jumping.
  if (auto* needle = Needle ? Needle->GetComponent<kb::RectTransform>() : nullptr) {
    kb::Vector2 p = needle->anchoredPosition();
    mvNeedlePOs = {p.x, p.y, Needle->transform().localPosition().z};
  }
  if (!T_targetAI) kb::Log::Error("AI_Followrscript: no car to tail at \"FollowAI/AiCar\"");
  if (!_goNeedleBar) kb::Log::Error("AI_Followrscript: no distance bar tagged \"NeedleBar\"");
}

void AI_Followrscript::Update() {
  if (StaticVAriables::mGameState != eGAME_STATE::GamePlay) return;
  // A destroyed car is forgotten before anything reads its transform, and mbwarning keeps the log
  // to one line instead of one per frame.
  if (!T_targetAI || T_targetAI->destroyed()) {
    T_targetAI = nullptr;
    if (!mbwarning) kb::Log::Warning("AI_Followrscript: nothing to tail in this level");
    mbwarning = true;
    return;
  }
  FindDistacetoAI();
  needleBarPositioning();
  eFAIL_REASON why = FailureOf(ratio_);
  // The state stays in play, so the call repeats every frame the ratio stays in a band.
  if (why != eFAIL_REASON::None) MissionHud::RaiseContinueOffer(why);
}

void AI_Followrscript::FindDistacetoAI() {
  _mvTarget = T_targetAI->transform().position() - transform().position();
  mfTotalDIstance = _mvTarget.Magnitude();
  mfTotalAngle = AngleBetween(_mvTarget, transform().forward());
  // Facing more than 45 degrees away from the car shortens the allowed distance by 5. At 27 units,
  // with the default 30, the ratio then goes from -0.1 to 0.08, across the bar's centre.
  mfmydistace = mfTotalAngle > kTurnedAwayDegrees ? mfMaxDistance - kTurnedAwayAllowance : mfMaxDistance;
  ratio_ = DistanceRatio(mfTotalDIstance, mfmydistace);
}

void AI_Followrscript::needleBarPositioning() {
  NeedleX = ratio_ * TotalMoveArea;
  // The needle covers a share of its remaining gap: about 0.083 in a frame of 1/60 second. The cap
  // at 1 stops it overshooting when a frame lasts longer than 0.2 seconds.
  float step = std::min(1.f, kNeedleRate * kb::Time::deltaTime());
  mvNeedlePOs.x += (NeedleX - mvNeedlePOs.x) * step;
  if (auto* needle = Needle ? Needle->GetComponent<kb::RectTransform>() : nullptr)
    needle->SetAnchoredPosition({mvNeedlePOs.x, mvNeedlePOs.y});
}

KB_REGISTER_COMPONENT(AI_Followrscript) {
  r.Field("T_targetAI", &AI_Followrscript::T_targetAI)
      .Field("mfMaxDistance", &AI_Followrscript::mfMaxDistance)
      .Field("mfmydistace", &AI_Followrscript::mfmydistace)
      .Field("mfTotalDIstance", &AI_Followrscript::mfTotalDIstance)
      .Field("mfTotalAngle", &AI_Followrscript::mfTotalAngle)
      .Field("_mvTarget", &AI_Followrscript::_mvTarget)
      .Field("_goNeedleBar", &AI_Followrscript::_goNeedleBar)
      .Field("Needle", &AI_Followrscript::Needle)
      .Field("TotalMoveArea", &AI_Followrscript::TotalMoveArea)
      .Field("NeedleX", &AI_Followrscript::NeedleX)
      .Field("mvNeedlePOs", &AI_Followrscript::mvNeedlePOs)
      .Field("mbwarning", &AI_Followrscript::mbwarning)
      .Operation("InitializeItems", &AI_Followrscript::InitializeItems)
      .Operation("FindDistacetoAI", &AI_Followrscript::FindDistacetoAI)
      .Operation("needleBarPositioning", &AI_Followrscript::needleBarPositioning);
}
