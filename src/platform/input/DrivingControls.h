#pragma once
// The driving controls as the keyboard and the game controller give them, read from the
// frame's input: arrows or WASD, Space to brake; the controller's triggers and left stick.
// Each source says whether it is in use, so an idle one never overrides one that is
// (the car's driving input takes every source that reports).

#include <functional>
#include <string>

#include "platform/core/EngineSystem.h"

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
  // V steps through the three views (cockpit, top, third person).
  static bool ViewCycleDown();
  // P, Escape (the back key) or the controller's Start pauses.
  static bool PauseDown();

  // Names the sources report under.
  static constexpr const char* kKeyboardSource = "keyboard";
  static constexpr const char* kGamepadSource = "gamepad";
};

// Where the keyboard's and controller's driving goes each frame: a source in use reports,
// one that has gone idle is released once, the gear key toggles the gear, and the camera keys
// change the view.
struct DrivingSink {
  std::function<void(const std::string& source, const DrivingCommand& command)> report;
  std::function<void(const std::string& source)> release;
  std::function<void()> toggleGear;
  std::function<void()> camera;
  std::function<void()> cycleView;
};

// Feeds the sink right after input is read (Input phase), before any component runs.
class DrivingControlsSystem : public EngineSystem {
 public:
  explicit DrivingControlsSystem(DrivingSink sink) : sink_(std::move(sink)) {}
  void OnPhase(FramePhase phase) override;

 private:
  void Feed(const char* source, const DrivingCommand& command, bool& wasInUse);
  DrivingSink sink_;
  bool keyboardInUse_ = false;
  bool gamepadInUse_ = false;
};

}  // namespace kb
