/*
 * Turns key, button and axis queries into driving commands and passes them to the sink's callbacks
 * once per Input phase. Keyboard and gamepad are read separately, each with its own in-use flag
 * carried from frame to frame, which is how a source going idle is noticed. Callbacks left empty
 * in the sink are skipped.
 */
#include "platform/input/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace kb {

namespace {

bool AnyHeld(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKey(k); });
}

bool AnyDown(std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKeyDown(k); });
}

}  // namespace

DrivingCommand DrivingControls::Keyboard() {
  DrivingCommand c;
  const bool gas = AnyHeld({"Up", "W"});
  const bool brake = AnyHeld({"Down", "S", "Space"});
  const bool left = AnyHeld({"Left", "A"});
  const bool right = AnyHeld({"Right", "D"});
  c.throttle = gas ? 1.f : 0.f;
  c.brake = brake ? 1.f : 0.f;
  c.steer = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
  // Taken from the keys, not the result: left and right together steer 0 but still count as in
  // use.
  c.inUse = gas || brake || left || right;
  return c;
}

DrivingCommand DrivingControls::Gamepad() {
  DrivingCommand c;
  c.throttle = std::clamp(Input::GetAxis("Gamepad Throttle"), 0.f, 1.f);
  // The A button is a full brake and the stronger input wins: a trigger at 0.3 with A held gives
  // 1.
  c.brake = std::max(std::clamp(Input::GetAxis("Gamepad Brake"), 0.f, 1.f), Input::GetKey("Gamepad A") ? 1.f : 0.f);
  c.steer = std::clamp(Input::GetAxis("Gamepad Steer"), -1.f, 1.f);
  // The D-pad replaces the stick's value, and right, tested last, wins if both directions are
  // held.
  if (Input::GetKey("Gamepad DPadLeft")) c.steer = -1.f;
  if (Input::GetKey("Gamepad DPadRight")) c.steer = 1.f;
  c.inUse = c.throttle > 0 || c.brake > 0 || std::fabs(c.steer) > 0;
  return c;
}

bool DrivingControls::GearToggleDown() { return AnyDown({"R", "Gamepad B"}); }

bool DrivingControls::CameraDown() { return AnyDown({"C", "Gamepad Y"}); }

bool DrivingControls::ViewCycleDown() { return AnyDown({"V"}); }

bool DrivingControls::PauseDown() { return AnyDown({"P", "Escape", "Gamepad Start"}); }

void DrivingControlsSystem::Feed(const char* source, const DrivingCommand& command, bool& wasInUse) {
  if (command.inUse) {
    if (sink_.report) sink_.report(source, command);
  } else if (wasInUse && sink_.release) {
    sink_.release(source);
  }
  wasInUse = command.inUse;
}

void DrivingControlsSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  Feed(DrivingControls::kKeyboardSource, DrivingControls::Keyboard(), keyboardInUse_);
  Feed(DrivingControls::kGamepadSource, DrivingControls::Gamepad(), gamepadInUse_);
  if (DrivingControls::GearToggleDown() && sink_.toggleGear) sink_.toggleGear();
  if (DrivingControls::CameraDown() && sink_.camera) sink_.camera();
  if (DrivingControls::ViewCycleDown() && sink_.cycleView) sink_.cycleView();
}

}  // namespace kb
