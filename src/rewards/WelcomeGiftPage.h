#pragma once
// The welcome gift: a one-button page crediting the welcome reward once per installation. It
// is a step of the boot: closing it lets the framework manager go on to the menu. Lives with
// the framework root; the retention offers open it on the first start.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Button;
class Text;
}

class WelcomeGiftPage : public kb::Component {
 public:
  static inline kb::Slot<WelcomeGiftPage> instance;
  // "true" once the gift was credited, so a later start (or a second press) pays nothing.
  static inline const std::string ClaimedKey = "WelcomeGiftClaimed";

  kb::GameObject* PopUp = nullptr;
  kb::Button* ClaimBtn = nullptr;
  kb::Text* RewardTxt = nullptr;  // shows the welcome reward

  void Open();
  void claimBtnClick();
  void Close();

  static bool Claimed();

 protected:
  void Awake() override;
};
