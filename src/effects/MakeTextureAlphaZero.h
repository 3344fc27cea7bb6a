#pragma once
// Fades a picture out to nothing once, from the widget's first frame.

#include "platform/core/Component.h"

namespace kb {
class Image;
}

class MakeTextureAlphaZero : public kb::Component {
 public:
  kb::Image* mImg_FadeImage = nullptr;
  float mf_fadeSpeed = 2;  // seconds the fade lasts
  float mf_fadeDelay = 0;

  void FadeOut(float fadeValue);

 protected:
  void Start() override;
};
