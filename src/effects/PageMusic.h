#pragma once
// Starts a page's own tune on the scene's sound manager when the page opens, for pages the
// sound manager's scene rule gives no music of their own (the showroom, the level page).

#include <string>

#include "platform/core/Component.h"

class PageMusic : public kb::Component {
 public:
  // A music operation of the sound manager: "SelectionPage", "LevelSelectionPage",
  // "MenuMusic", "LoadingPage" or "InGameMusic".
  std::string tune;

 protected:
  void Start() override;
};
