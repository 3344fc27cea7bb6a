/*
 * Ties the leaderboards request to the Button beside it at Start; without a Button it logs an
 * error and stays idle, and without a manager a press does nothing.
 */
#include "rewards/ShowLBHandler.h"

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Button.h"

void ShowLBHandler::Start() {
  kb::Button* button = gameObject()->GetComponent<kb::Button>();
  if (!button) {
    kb::Log::Error("ShowLBHandler on \"", gameObject()->Path(), "\", which is no button");
    return;
  }
  button->AddListener([] {
    if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
  });
}

KB_REGISTER_COMPONENT(ShowLBHandler) {}
