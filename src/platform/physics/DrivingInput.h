#pragma once
// The driver's controls as the car reads them: throttle, brake, steering and the gear.
// Several sources feed them (on-screen pedals and steering buttons, keyboard, gamepad, a
// scenario script), each under a name of its own. A source that is in use is never
// overridden by an idle one: throttle and brake are the strongest of the sources, the
// steering is the one turned furthest (the latest wins a tie).

#include <string>

namespace kb {

enum class DriveAxis { Throttle, Brake, Steer };

class DrivingInput {
 public:
  // A source's whole state; values: throttle and brake 0..1, steer -1 (left) .. 1 (right).
  static void Report(const std::string& source, float throttle, float brake, float steer);
  // One axis of a source, the others kept.
  static void Set(const std::string& source, DriveAxis axis, float value);
  static float Get(const std::string& source, DriveAxis axis);
  static void Release(const std::string& source);
  static void ReleaseAll();

  static float throttle();
  static float brake();
  static float steer();
  // The gear request: drive or reverse (the gear buttons or a script). Cars follow a change
  // of the request; `gearChanges` counts them so a car can tell a new request from an old one.
  static bool reverse();
  static void SetReverse(bool reverse);
  static unsigned gearChanges();
};

}  // namespace kb
