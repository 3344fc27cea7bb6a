/*
 * Switches to windowed mode, then to full screen a second later, and records this in the stored
 * settings so that later launches leave Awake at once.
 */
#include "effects/FullScreenController.h"

#include "platform/core/Display.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"

namespace {
constexpr const char* kForcedKey = "EnableFullScreen";
constexpr float kDelayBeforeFullScreen = 1;
}  // namespace

void FullScreenController::Awake() {
  if (kb::Prefs::GetInt(kForcedKey, 0) != 0) return;
  kb::Display::SetFullscreen(false);
  Invoke(&FullScreenController::ShowFullScreen, kDelayBeforeFullScreen);
}

void FullScreenController::ShowFullScreen() {
  kb::Display::SetFullscreen(true);
  // Written only after the switch, so a launch that ends within the first second leaves the key
  // unset and the next one tries again.
  kb::Prefs::SetInt(kForcedKey, 1);
}

KB_REGISTER_COMPONENT(FullScreenController) { r.Operation("ShowFullScreen", &FullScreenController::ShowFullScreen); }
