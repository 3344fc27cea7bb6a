#pragma once
// Playing in a window: the game host with the OpenGL renderer and SDL input swapped in, run
// on real frame time until the window closes, or for a given number of frames (to save a
// screenshot of the last one, or to measure frame times).

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameHost.h"

namespace kb::app {

struct WindowedOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string scene;       // "" = build position 0
  int frames = 0;          // stop after this many frames; 0 = until the window closes
  std::string screenshot;  // saved from the last frame (needs frames)
  int benchFrames = 0;     // measure this many frames (after a short warm-up) and print the times
  // Operations run on a live component before a given frame, to open a page for a look or
  // a screenshot: "FRAME:CLASS.OPERATION" or "FRAME:CLASS.OPERATION=ARG".
  std::vector<std::string> calls;
  // Plugs into the game before it boots (the autopilot's demo drives this way), and says
  // when the run is over.
  std::function<void(GameHost&)> setup;
  std::function<bool()> done;
};

struct TimedCall {
  int frame = 0;
  std::string component, operation, arg;
};
// False for text that is not such a call.
bool ParseTimedCall(const std::string& text, TimedCall& call);

// Whether there is a display to open a window on (X11 or Wayland).
bool DisplayAvailable();

// The exit code of the run; kNoWindow when no window could be opened (the reason is
// logged), so the caller can fall back to the headless demo.
constexpr int kNoWindow = -1;
int RunWindowed(const WindowedOptions& options, const HostOptions& host, std::ostream& out, std::ostream& err);

// "1280x720" -> 1280, 720; false for anything else (zero, negative, junk, absurd sizes).
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Frame-time figures of a benchmark run, in milliseconds.
struct FrameTimes {
  double median = 0;
  double p99 = 0;
};
FrameTimes Summarise(std::vector<double> milliseconds);

}  // namespace kb::app
