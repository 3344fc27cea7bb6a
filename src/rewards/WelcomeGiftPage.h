#pragma once
// The welcome gift: a one-button page crediting the welcome reward once per installation.
// Closing it hands over to the framework manager's boot step (LoadFirstScene), which opens the
// menu unless it is open already. Lives with the framework root; the retention offers open it
// on the first menu of an installation.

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
