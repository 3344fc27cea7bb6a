#pragma once
// Reports a page that has no controller of its own to the framework when it opens (the
// loading screen, for one), so the configuration's banner rule for that page applies there.

#include "adframework/AdManager.h"
#include "platform/core/Component.h"

class PageAction : public kb::Component {
 public:
  AdManager::PageType page = AdManager::PageType::Loading;

 protected:
  void Start() override;
};
