#pragma once
// Offline earnings: a popup paying a fixed number of coins per whole hour the game was away,
// up to five hours' worth, taken as they are or doubled by a watched rewarded video. It has no
// close button: a claim is the way out. Opening it starts the next count. Lives with the
// framework root; the retention offers open it with the hours away.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "rewards/VideoOffer.h"

namespace kb {
class Text;
}

class OfflineEarningsPage : public kb::Component {
 public:
  static inline kb::Slot<OfflineEarningsPage> Instance;
  static constexpr int kCappedHours = 5;

  kb::GameObject* PopUp = nullptr;
  kb::GameObject* ClaimDouble = nullptr;
  kb::GameObject* Claim = nullptr;
  kb::Text* CoinsTxt = nullptr;
  int offlineEarningcount = 0;
  kb::GameObject* CoinsBlastEffect = nullptr;

  void Open(double Hours);
  void OpenForHours(float hours) { Open(hours); }  // Open for buttons and scripts
  void ClaimBtnClick();
  void Claim_DoubleClick();
  void Close();

  // Coins for `hours` away at `coinsPerHour`: whole hours only, at most five hours' worth. Hours
  // that are not a number or below zero, and a rate below zero, pay nothing; so does a count
  // too large for the stored integer, which is capped like any other.
  static int EarningsFor(double hours, int coinsPerHour);

 protected:
  void Awake() override;

 private:
  void TakeCoins();
  VideoOffer offer_;
};
