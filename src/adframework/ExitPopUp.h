#pragma once
// The exit popup: the back key opens it on any screen (stopping the game behind it) and
// closes it again. With an exit promotion picture it shows the picture variant of the
// game's orientation, otherwise the plain one, and below it the more-games tile, which shows
// the next of the publisher's games at every opening. Lives with the framework root.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Image;
}

class ExitPopUp : public kb::Component {
 public:
  static inline kb::Slot<ExitPopUp> instance;

  kb::GameObject* PopUp_Ad_Landscape = nullptr;
  kb::GameObject* PopUp_Ad_Portrait = nullptr;
  kb::GameObject* PopUp_NoAd = nullptr;
  bool isNativeExitOpened = false;
  kb::Image* ExitAdImg_L = nullptr;
  kb::Image* ExitAdImg_P = nullptr;
  bool IsTimeScalezeroAlready = false;
  // Optional; it hides itself when it has no picture to show, and after a tap.
  kb::GameObject* MoreGamesTile = nullptr;

  void NoClick();
  void YesClick();
  void SetExitAdTexture();
  void ExitAdClick();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OpenPopup();
  void ClosePopup();
  void HideVariants();
};
