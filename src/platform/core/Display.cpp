/*
 * Holds the display state in one static shared by the whole process. SetFullscreen and
 * SetKeepAwake store the value and log a request, even when nothing changes; only full screen is
 * passed on to a backend.
 */
#include "platform/core/Display.h"

namespace kb {

namespace {
struct State {
  bool fullscreen = false;
  bool keepAwake = false;
  std::vector<std::string> requests;
  std::function<void(bool)> backend;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Display::SetFullscreen(bool fullscreen) {
  S().fullscreen = fullscreen;
  S().requests.push_back(fullscreen ? "fullscreen on" : "fullscreen off");
  // Called last, so a backend that reads IsFullscreen gets the new value.
  if (S().backend) S().backend(fullscreen);
}

bool Display::IsFullscreen() { return S().fullscreen; }

void Display::SetKeepAwake(bool awake) {
  S().keepAwake = awake;
  S().requests.push_back(awake ? "keep awake on" : "keep awake off");
}

bool Display::KeepAwake() { return S().keepAwake; }

const std::vector<std::string>& Display::Requests() { return S().requests; }

void Display::ClearRequests() { S().requests.clear(); }

void Display::SetFullscreenBackend(std::function<void(bool)> backend) { S().backend = std::move(backend); }

}  // namespace kb
