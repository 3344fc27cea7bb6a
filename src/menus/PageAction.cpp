/*
 * At Start, hands the scene-authored page to the ad manager, if one exists.
 */
#include "menus/PageAction.h"

#include "platform/scenefile/Registry.h"

void PageAction::Start() {
  if (AdManager* m = AdManager::instance.get()) m->RunActions(page, 1, 0);
}

KB_REGISTER_COMPONENT(PageAction) { r.Field("page", &PageAction::page); }
