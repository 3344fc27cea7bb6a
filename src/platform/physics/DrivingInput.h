#pragma once
// The driver's controls as the car reads them: throttle, brake, steering and the gear.
// Several sources feed them (on-screen pedals and steering buttons, keyboard, gamepad, a
// scenario script); a source that is in use is not overridden by an idle one.

#include <string>

namespace kb {

class DrivingInput {
 public:
  // A source reports its state every frame it is in use; values: throttle and brake 0..1,
  // steer -1 (left) .. 1 (right).
  static void Report(const std::string& source, float throttle, float brake, float steer);
  static void Release(const std::string& source);
  static void ReleaseAll();

  static float throttle();
  static float brake();
  static float steer();
  // The gear button: drive or reverse (toggled by the reverse button, "R" or a script).
  static bool reverse();
  static void SetReverse(bool reverse);
};

}  // namespace kb
