#pragma once
// The gift box, offered after a completed level at the configured levels: watching a rewarded
// video opens it, and the coins-added popup shows a random amount from the configured list.
// Lives with the framework root; the framework manager's level-end check opens it.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "rewards/VideoOffer.h"

class GiftBoxPopUp : public kb::Component {
 public:
  static inline kb::Slot<GiftBoxPopUp> instance;

  kb::GameObject* PopUp = nullptr;
  kb::GameObject* ContinueBtn = nullptr;
  kb::GameObject* NoThanksBtn = nullptr;

  void Open();
  void ContinueBtnClick();
  void NoThanksBtnClick();
  void Close();

 protected:
  void Awake() override;

 private:
  void OpenGift();
  VideoOffer offer_;
};
