#pragma once
// The device display: full screen, keeping the screen awake. A windowed build installs a
// backend; headless runs keep a record of the requests so scripts and tests can check them.

#include <functional>
#include <string>
#include <vector>

namespace kb {

class Display {
 public:
  static void SetFullscreen(bool fullscreen);
  static bool IsFullscreen();
  static void SetKeepAwake(bool awake);
  static bool KeepAwake();

  // What the game asked for so far, oldest first ("fullscreen on", "keep awake on", ...).
  static const std::vector<std::string>& Requests();
  static void ClearRequests();

  // The windowed build's window; empty = record only.
  static void SetFullscreenBackend(std::function<void(bool)> backend);
};

}  // namespace kb
