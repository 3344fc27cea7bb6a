#pragma once
// The menu promotion page: a full-screen picture of one of the publisher's games, shown at
// most once per run on the main menu; tapping it opens its link. Lives with the framework root.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Image;
}

class MenuAdPage : public kb::Component {
 public:
  static inline kb::Slot<MenuAdPage> instance;

  kb::Image* MenuAdImg = nullptr;
  kb::GameObject* CloseBtn = nullptr;

  void Open();
  void showMenuAd();
  void Close();
  void MenuAdClick();

 protected:
  void Awake() override;
};
