/*
 * Translates pointer presses into DrivingInput calls, with each button acting as a source of its
 * own. Pedals and steering hold their value until the last finger lifts or the button goes away;
 * gear actions fire once and record no finger.
 */
#include "platform/physics/DrivingButton.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/physics/DrivingInput.h"
#include "platform/scenefile/Registry.h"

namespace kb {

std::string DrivingButton::Source() const {
  char buffer[32];
  // The address differs between live buttons, so two with the same action do not release each
  // other.
  std::snprintf(buffer, sizeof buffer, "button@%p", static_cast<const void*>(this));
  return buffer;
}

void DrivingButton::OnPointerDown(const PointerEvent& event) {
  if (!isActiveAndEnabled()) return;
  if (action == "drive" || action == "reverse") {
    DrivingInput::SetReverse(action == "reverse");
    return;
  }
  if (action == "throttle") {
    DrivingInput::Set(Source(), DriveAxis::Throttle, value);
  } else if (action == "brake") {
    DrivingInput::Set(Source(), DriveAxis::Brake, value);
  } else if (action == "left") {
    DrivingInput::Set(Source(), DriveAxis::Steer, -value);
  } else if (action == "right") {
    DrivingInput::Set(Source(), DriveAxis::Steer, value);
  } else {
    Log::Error("DrivingButton on \"", name(), "\": unknown action \"", action, "\"");
    return;
  }
  // A repeated press by one finger is stored once.
  if (std::find(fingers_.begin(), fingers_.end(), event.fingerId) == fingers_.end()) fingers_.push_back(event.fingerId);
}

void DrivingButton::OnPointerUp(const PointerEvent& event) {
  std::erase(fingers_, event.fingerId);
  // After a gear press there is no such source, and the release changes nothing.
  if (fingers_.empty()) DrivingInput::Release(Source());
}

// A pedal that disappears under the finger must not stay pressed.
void DrivingButton::OnDisable() { LetGo(); }
void DrivingButton::OnDestroy() { LetGo(); }

void DrivingButton::LetGo() {
  // Disabling and destroying both come here; the second call finds no fingers and stops.
  if (fingers_.empty()) return;
  fingers_.clear();
  DrivingInput::Release(Source());
}

KB_REGISTER_COMPONENT(DrivingButton) {
  r.Field("action", &DrivingButton::action).Field("value", &DrivingButton::value);
}

}  // namespace kb
