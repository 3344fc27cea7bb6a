#pragma once
// The driving controls as the keyboard and the game controller give them, read from the
// frame's input: arrows or WASD, Space to brake; the controller's triggers and left stick.
// Each source says whether it is in use, so an idle one never overrides one that is
// (the car's driving input takes every source that reports).

#include <string>

namespace kb {

struct DrivingCommand {
  bool inUse = false;
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steer = 0;     // -1 (left) .. 1 (right)
};

class DrivingControls {
 public:
  static DrivingCommand Keyboard();
  static DrivingCommand Gamepad();
  // Went down this frame: R or the controller's B toggles between drive and reverse.
  static bool GearToggleDown();
  // C or the controller's Y changes the camera view.
  static bool CameraDown();
  // P, Escape (the back key) or the controller's Start pauses.
  static bool PauseDown();

  // Names the sources report under.
  static constexpr const char* kKeyboardSource = "keyboard";
  static constexpr const char* kGamepadSource = "gamepad";
};

}  // namespace kb
