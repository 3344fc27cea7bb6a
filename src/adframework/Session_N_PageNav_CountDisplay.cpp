/*
 * Writes one stored counter into the Text component on the same object. Start schedules the single
 * update, and isSessionNavteCount decides between the session counter and the counter of pageType.
 * The value is read once, so a later change shows only if SetNavigationCountDisplay is called
 * again.
 */
#include "adframework/Session_N_PageNav_CountDisplay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

using PageType = AdManagerTypes::PageType;

void Session_N_PageNav_CountDisplay::Start() { Invoke(&Session_N_PageNav_CountDisplay::SetNavigationCountDisplay, 0.5f); }

void Session_N_PageNav_CountDisplay::SetNavigationCountDisplay() {
  kb::Text* label = gameObject()->GetComponent<kb::Text>();
  if (!label) return;
  if (isSessionNavteCount) {
    // A session counter not stored yet reads as 1, while a page counter below reads as 0.
    label->text = "SessionCount=" + std::to_string(kb::Prefs::GetInt("SessionCount", 1));
    return;
  }
  const char* key = nullptr;
  switch (pageType) {
    case PageType::Upgrade: key = "UpgradePageNavigationCount"; break;
    case PageType::LvlSelection: key = "LevelsPageNavigationCount"; break;
    case PageType::Menu: key = "MenuPageNavigationCount"; break;
    // Pages without a counter leave the label's text as it was.
    default: return;
  }
  label->text = "PageNavigationCount=" + std::to_string(kb::Prefs::GetInt(key, 0));
}

KB_REGISTER_COMPONENT(Session_N_PageNav_CountDisplay) {
  r.Field("isSessionNavteCount", &Session_N_PageNav_CountDisplay::isSessionNavteCount)
      .Field("pageType", &Session_N_PageNav_CountDisplay::pageType);
}
