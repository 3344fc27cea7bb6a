#include "camera/Example3DObjectCharacter.h"

#include <algorithm>
#include <cmath>

#include "camera/SwipeControl.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"

namespace {
constexpr float kMaxStepBack = 4;
constexpr float kRowDepth = 110;
constexpr float kRowHeight = 50;
}  // namespace

void Example3DObjectCharacter::Start() {
  mee = this;
  xDist = maxXPos - minXPos;
  if (!swipeCtrl) swipeCtrl = gameObject()->GetComponent<SwipeControl>();
  if (!swipeCtrl) return;
  const kb::Vector2 screen = kb::Input::screenSize();
  const int width = static_cast<int>(screen.x);
  swipeCtrl->skipAutoSetup = false;
  swipeCtrl->clickEdgeToSwitch = false;
  swipeCtrl->mouseRect = {0, 0, screen.x, screen.y};
  // An empty carousel still has one (empty) page rather than a last page before the first.
  swipeCtrl->maxValue = std::max(static_cast<int>(obj.size()) - 1, 0);
  swipeCtrl->currentValue = swipeCtrl->maxValue;
  // The third item is the first one shown; a shorter row starts on its last item instead of
  // on a page past its end.
  swipeCtrl->startValue = std::min(2, swipeCtrl->maxValue);
  swipeCtrl->partWidth = swipeCtrl->maxValue > 0 ? static_cast<float>(width / swipeCtrl->maxValue) : 0.f;
  swipeCtrl->Setup();
  // One item: nothing to spread, so it stays where the row starts.
  swipeSmoothFactor = swipeCtrl->maxValue > 0 ? 1.f / static_cast<float>(swipeCtrl->maxValue) : 0.f;
}

void Example3DObjectCharacter::Update() {
  if (!swipeCtrl) return;
  const float s = swipeCtrl->smoothValue;
  const float f = swipeSmoothFactor;
  for (size_t i = 0; i < obj.size(); ++i) {
    const float index = static_cast<float>(i);
    xx = xDist * f * index + minXPos - xDist * f * s;
    const float d = std::clamp(std::fabs(index - s), 0.f, kMaxStepBack);
    zz = (kMaxStepBack - d) * 1.5f;
    zz1 = kRowDepth - d;
    if (obj[i]) obj[i]->transform().SetLocalPosition({xx - 1, yy + kRowHeight, zz1});
  }
}

void Example3DObjectCharacter::GoToFirstItem() {
  if (swipeCtrl) swipeCtrl->currentValue = 0;
}

void Example3DObjectCharacter::SetOpacityBasedOnEnabledLevels() {}

KB_REGISTER_COMPONENT(Example3DObjectCharacter) {
  r.Field("swipeCtrl", &Example3DObjectCharacter::swipeCtrl)
      .Field("obj", &Example3DObjectCharacter::obj)
      .Field("minXPos", &Example3DObjectCharacter::minXPos)
      .Field("maxXPos", &Example3DObjectCharacter::maxXPos)
      .Field("xDist", &Example3DObjectCharacter::xDist)
      .Field("swipeSmoothFactor", &Example3DObjectCharacter::swipeSmoothFactor)
      .Field("yy", &Example3DObjectCharacter::yy)
      .Field("xx", &Example3DObjectCharacter::xx)
      .Field("zz", &Example3DObjectCharacter::zz)
      .Field("zz1", &Example3DObjectCharacter::zz1)
      .Operation("GoToFirstItem", &Example3DObjectCharacter::GoToFirstItem)
      .Operation("SetOpacityBasedOnEnabledLevels", &Example3DObjectCharacter::SetOpacityBasedOnEnabledLevels);
}
