#pragma once
// The app's own life: a request to leave. On a phone the app moves its task to the back and
// finishes; the desktop build closes its window at the end of the frame, and headless runs
// only record the request so that scripts and tests can see it.

#include <functional>

namespace kb {

class Application {
 public:
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();
  // The windowed build's way to close; empty = record only.
  static void SetQuitBackend(std::function<void()> backend);
};

}  // namespace kb
