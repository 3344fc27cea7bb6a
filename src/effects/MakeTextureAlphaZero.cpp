/*
 * Runs one tween from 1 to 0 and passes each value through FadeOut to the image's alpha. It begins
 * in Start, so showing the widget again does not repeat it.
 */
#include "effects/MakeTextureAlphaZero.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void MakeTextureAlphaZero::Start() {
  // mf_fadeSpeed is passed as the duration, so a larger value fades more slowly.
  kb::Tween::Value(gameObject(), 1, 0, mf_fadeSpeed, [this](float v) { FadeOut(v); }).SetDelay(mf_fadeDelay);
}

void MakeTextureAlphaZero::FadeOut(float fadeValue) {
  if (mImg_FadeImage) mImg_FadeImage->SetAlpha(fadeValue);
}

KB_REGISTER_COMPONENT(MakeTextureAlphaZero) {
  r.Field("mImg_FadeImage", &MakeTextureAlphaZero::mImg_FadeImage)
      .Field("mf_fadeSpeed", &MakeTextureAlphaZero::mf_fadeSpeed)
      .Field("mf_fadeDelay", &MakeTextureAlphaZero::mf_fadeDelay);
}
