#pragma once
// The social SDK as the game sees it: initialisation with a completion callback and a
// callback for the SDK's own screens hiding or showing the game, and app activation.

#include <functional>

namespace kb {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Both callbacks run on the main loop. `onGameVisibility(false)` while the SDK's own
  // screens cover the game, `(true)` when they give it back.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onGameVisibility) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace kb
