#pragma once
// The more-games tile: each time it appears it shows the next of the publisher's games (the
// position carries over between runs) and opens that game's store page when tapped.

#include "platform/core/Component.h"

namespace kb {
class Image;
}

class OtherGameController : public kb::Component {
 public:
  kb::Image* OtherGameImage = nullptr;
  int OtherGameIndex = 0;

  void MGBtnClick();
  void Close();

 protected:
  void OnEnable() override;
};
