#pragma once
// The coins-added popup: an amount of coins with the reason it is given ("Thank you for
// Sharing!", "Claim your gift.", ...), taken as it is or doubled by a watched rewarded video.
// Lives with the framework root; the gift box, the sharing and rating pages open it.

#include <string>

#include "adframework/AdManagerTypes.h"
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "rewards/VideoOffer.h"

namespace kb {
class Text;
}

class CoinsAddedPopUp : public kb::Component {
 public:
  static inline kb::Slot<CoinsAddedPopUp> instance;

  kb::GameObject* PopUp = nullptr;
  kb::GameObject* ClaimBtn = nullptr;
  kb::GameObject* Claim2XBtn = nullptr;
  kb::Text* Desc = nullptr;
  kb::Text* RewardDesc = nullptr;
  int gotCoins = 0;

  // `rewardType` picks the reason shown; WelcomeGift, or a value outside the list, leaves the
  // reason as it was.
  void Open(int Coins, AdManagerTypes::RewardDescType rewardType);
  void ClaimBtnClick();
  void Claim2XBtnClick();
  void Close();

  // The reason shown for a reward description; nullptr where the label is left as it was.
  static const char* DescriptionFor(AdManagerTypes::RewardDescType rewardType);

 protected:
  void Awake() override;

 private:
  VideoOffer offer_;
};
