#pragma once
// The menu's rate button: opens the rating page, and greys itself out for good once the
// game is rated (at once when the rating page says so, and from its first frame after).

#include "platform/core/Component.h"

namespace kb {
class Button;
}

class RateBtnHandler : public kb::Component {
 public:
  void RateClicked();
  void SuccessCallBack();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SetInteractable(bool on);
  int listener_ = 0;
};
