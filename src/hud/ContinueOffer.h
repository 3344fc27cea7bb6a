#pragma once
// The continue offer's countdown: after a failure the panel's fill image grows one step per
// frame (not per second), and a full image gives the level up. The panel and its buttons
// are driven by UI_handlerScript (Call_AddLife, OnBtn_Click, PreLevelFail_FillImage).

namespace ContinueOffer {

// Added to the fill image each frame the countdown runs.
inline constexpr float kFillStep = 0.0045f;
// The car is taken from the player this long after the offer opens.
inline constexpr float kHoldCarDelay = 0.1f;

// One countdown step on a fill amount: returns true when the fill was already full, i.e.
// the offer has run out; otherwise grows `fill` by one step (capped at 1).
bool Step(float& fill);

}  // namespace ContinueOffer
