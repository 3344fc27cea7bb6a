#pragma once
// The social buttons: one button at a time invites the player to the publisher's Facebook,
// YouTube, Twitter or Instagram page, each paying a one-time coin reward. The network on
// offer rotates between showings; a network once used ("FacebookUsed" and the like) is not
// offered again, so each reward is paid once.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class SocialBtnsController : public kb::Component {
 public:
  static inline kb::Slot<SocialBtnsController> instance;

  kb::GameObject* FacebookBtn = nullptr;
  kb::GameObject* YoutubeBtn = nullptr;
  kb::GameObject* TwitterBtn = nullptr;
  kb::GameObject* InstagramBtn = nullptr;
  kb::Text* FBCoinsTxt = nullptr;
  kb::Text* YoutubeCoinsTxt = nullptr;
  kb::Text* TwitterCoinsTxt = nullptr;
  kb::Text* InstagramCoinsTxt = nullptr;
  int FBRewardCoins = 0;
  int YoutubeRewardCoins = 0;
  int TwitterRewardCoins = 0;
  int InstagramRewardCoins = 0;
  int BtnType = 0;  // working copy of "ScocialBtnType"
  bool IsFoundPossibility = false;

  void Open();
  void Close();
  void hideAllBtns();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowPanel();
  kb::GameObject* ButtonOf(int network) const;
};
