/*
 * Keeps a process-wide quit flag, which stays set until cleared, and an optional callback that
 * Quit runs.
 */
#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace kb {

namespace {
bool quitRequested = false;
std::function<void()>& Backend() {
  static std::function<void()> backend;
  return backend;
}
}  // namespace

void Application::Quit() {
  quitRequested = true;
  Log::Info("the player asked to leave the game");
  // The flag is already set, so the callback sees QuitRequested return true.
  if (Backend()) Backend()();
}

bool Application::QuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }
void Application::SetQuitBackend(std::function<void()> backend) { Backend() = std::move(backend); }

}  // namespace kb
