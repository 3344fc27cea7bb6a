#pragma once
// Starts the social SDK, reports the app activation to it, and stops game time while the
// SDK's own screens cover the game.

#include <memory>

#include "platform/core/Component.h"

class FacebookController : public kb::Component {
 public:
  void InitCallback();
  void OnHideUnity(bool isGameShown);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<int> alive_;
};
