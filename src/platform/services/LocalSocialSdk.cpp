/*
 * Completes initialisation inside the call and relays screen changes to the game's visibility
 * handler.
 */
#include "platform/services/LocalSocialSdk.h"

#include "platform/core/Log.h"

namespace kb {

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameVisibility) {
  initialized_ = !failsToInitialize_;
  visibility_ = std::move(onGameVisibility);
  // Called even when initialisation failed, so the callback has to ask IsInitialized.
  if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::ActivateApp() {
  if (!initialized_) return;
  activations_++;
  Log::Info("social SDK: app activated");
}

void LocalSocialSdk::OpenOwnScreen() {
  // Runs a copy, so the handler may itself replace visibility_.
  if (auto fn = visibility_) fn(false);
}

void LocalSocialSdk::CloseOwnScreen() {
  if (auto fn = visibility_) fn(true);
}

}  // namespace kb
