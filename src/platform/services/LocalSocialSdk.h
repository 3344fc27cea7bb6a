#pragma once
// The social SDK of this desktop build: it initialises at once and records each app
// activation. Its "own screens" are opened and closed by tests and scripts, which is how the
// game's pause while they cover it is exercised.

#include "platform/services/SocialSdk.h"

namespace kb {

class LocalSocialSdk : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onGameVisibility) override;
  void ActivateApp() override;

  int activations() const { return activations_; }
  // One of the SDK's screens covers the game / gives it back.
  void OpenOwnScreen();
  void CloseOwnScreen();
  // A platform on which initialisation does not take (for tests of that path).
  void SetFailsToInitialize(bool fails) { failsToInitialize_ = fails; }

 private:
  bool initialized_ = false;
  bool failsToInitialize_ = false;
  int activations_ = 0;
  std::function<void(bool)> visibility_;
};

}  // namespace kb
