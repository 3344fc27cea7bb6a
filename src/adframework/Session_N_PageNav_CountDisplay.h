#pragma once
// A label that shows the start counter or one page's visit counter, half a second after it
// starts (by then the page's own action has counted the visit).

#include "adframework/AdManagerTypes.h"
#include "platform/core/Component.h"

class Session_N_PageNav_CountDisplay : public kb::Component {
 public:
  bool isSessionNavteCount = false;
  AdManagerTypes::PageType pageType = AdManagerTypes::PageType::Menu;

  void SetNavigationCountDisplay();

 protected:
  void Start() override;
};
