/*
 * Flips the display mode, stores the outcome as 1 or 0, and words the label from the mode the
 * display reports, both on enable and after a toggle.
 */
#include "menus/FullScreenSwitch.h"

#include "platform/core/Display.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

void FullScreenSwitch::OnEnable() { Show(); }

// A missing key reads as 0, so a player who never pressed the switch counts as windowed.
bool FullScreenSwitch::StoredChoice() { return kb::Prefs::GetInt(kStoredKey, 0) == 1; }

void FullScreenSwitch::Toggle() {
  // While a page moves nothing on it acts.
  if (StaticVAriables::mMenuState == eMENU_STATE::None) return;
  const bool full = !kb::Display::IsFullscreen();
  kb::Display::SetFullscreen(full);
  kb::Prefs::SetInt(kStoredKey, full ? 1 : 0);
  Show();
}

void FullScreenSwitch::Show() {
  if (label) label->text = kb::Display::IsFullscreen() ? "FULL SCREEN: ON" : "FULL SCREEN: OFF";
}

KB_REGISTER_COMPONENT(FullScreenSwitch) {
  r.Field("label", &FullScreenSwitch::label).Operation("Toggle", &FullScreenSwitch::Toggle);
}
