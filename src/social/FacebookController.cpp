/*
 * Initialises the social SDK on Awake, or only reports activation if it is already running. The
 * SDK's callbacks come back into this component, guarded by a token that lives as long as it does.
 */
#include "social/FacebookController.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"
#include "platform/services/Services.h"

void FacebookController::Awake() {
  alive_ = std::make_shared<int>(0);
  kb::SocialSdk* social = kb::Services::Social();
  if (!social) {
    kb::Log::Warning("FacebookController: no social SDK in this build");
    return;
  }
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  // The callbacks hold the token weakly and test it before using `this`, so a late answer to a
  // destroyed controller is dropped.
  std::weak_ptr<int> alive = alive_;
  social->Init(
      [this, alive] {
        if (!alive.expired()) InitCallback();
      },
      [this, alive](bool isGameShown) {
        if (!alive.expired()) OnHideUnity(isGameShown);
      });
}

// Dropping the sole strong reference expires the callbacks' tokens.
void FacebookController::OnDestroy() { alive_.reset(); }

void FacebookController::InitCallback() {
  kb::SocialSdk* social = kb::Services::Social();
  if (social && social->IsInitialized())
    social->ActivateApp();
  else
    kb::Log::Debug("Failed to Initialize the Facebook SDK");
}

void FacebookController::OnHideUnity(bool isGameShown) {
  // Everything time-driven stands still while the SDK's screen covers the game.
  kb::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

KB_REGISTER_COMPONENT(FacebookController) {}
