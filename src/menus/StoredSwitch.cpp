/*
 * Shows and flips one stored preference. No copy of the choice is kept here: on() reads the store
 * at each call, Toggle writes the opposite, and Show redraws the label after a toggle and whenever
 * the object is enabled.
 */
#include "menus/StoredSwitch.h"

#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

void StoredSwitch::OnEnable() { Show(); }

// Any nonzero stored number counts as on.
bool StoredSwitch::on() const { return kb::Prefs::GetInt(key, defaultOn ? 1 : 0) != 0; }

void StoredSwitch::Toggle() {
  // While a page moves nothing on it acts.
  if (StaticVAriables::mMenuState == eMENU_STATE::None) return;
  if (key.empty()) {
    kb::Log::Error("StoredSwitch on \"", gameObject()->name(), "\" has no key");
    return;
  }
  // With a missing key and defaultOn true, on() gives true, so the first toggle stores 0.
  kb::Prefs::SetInt(key, on() ? 0 : 1);
  Show();
}

void StoredSwitch::Show() {
  if (label) label->text = on() ? onText : offText;
}

KB_REGISTER_COMPONENT(StoredSwitch) {
  r.Field("key", &StoredSwitch::key)
      .Field("defaultOn", &StoredSwitch::defaultOn)
      .Field("label", &StoredSwitch::label)
      .Field("onText", &StoredSwitch::onText)
      .Field("offText", &StoredSwitch::offText)
      .Operation("Toggle", &StoredSwitch::Toggle);
}
