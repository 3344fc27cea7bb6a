#pragma once
// What the player is doing with keys, pointer, touches and axes this frame. Positions are
// screen pixels with the origin at the bottom left, y up. A mouse acts as a single touch.
// The backend (SDL in a window, a script in headless runs) feeds the InputSystem.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Keys by name: "Escape" (also the back key), "Space", "Return", "Left", "Right", "Up",
  // "Down", "A".."Z", "0".."9", "LeftShift", ... Names are case-sensitive.
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // The device back key (Escape on a desktop, the Android back button) went down this frame.
  static bool BackKeyDown() { return GetKeyDown("Escape"); }

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();

  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // "Mouse X", "Mouse Y" (pointer motion this frame, in pixels / 10), "Mouse ScrollWheel",
  // "Horizontal", "Vertical" (arrow keys or a script, -1..1). Unknown names read 0.
  static float GetAxis(std::string_view axis);

  // Size of the screen the positions refer to (1280 x 720 in headless runs).
  static Vector2 screenSize();
};

}  // namespace kb
