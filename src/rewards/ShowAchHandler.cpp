/*
 * Adds a press listener to the Button on its own object at Start; the manager is looked up at each
 * press, so it may appear later.
 */
#include "rewards/ShowAchHandler.h"

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Button.h"

void ShowAchHandler::Start() {
  kb::Button* button = gameObject()->GetComponent<kb::Button>();
  if (!button) {
    kb::Log::Error("ShowAchHandler on \"", gameObject()->Path(), "\", which is no button");
    return;
  }
  button->AddListener([] {
    if (AdManager::instance) AdManager::instance->ShowAchievements();
  });
}

KB_REGISTER_COMPONENT(ShowAchHandler) {}
