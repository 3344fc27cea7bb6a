#pragma once
// Fades the widget's image (or its text) in or out each time it shows. A fade out to nothing
// may hide the widget at its end, so that a toast leaves the screen instead of lying
// invisible over every later page.

#include "platform/core/Component.h"

enum class eFADE_MODE { FadeIn = 0, fadeOut = 1 };

class FadeEffectHandler : public kb::Component {
 public:
  eFADE_MODE _fademode = eFADE_MODE::FadeIn;
  float fadeAmount = 1;  // opacity to end at
  float fadeTime = 0.5f;
  float fadeDelay = 0;
  bool hideWhenFaded = false;  // hide the widget once it has faded to opacity 0

  void SetToDefaultValue();
  void RequestToFadeFrom(float time, float delay, float amount);
  void OnUpdateProcess(float value);

 protected:
  void OnEnable() override;

 private:
  float StartOpacity() const { return _fademode == eFADE_MODE::fadeOut ? 1.f : 0.f; }
  void OnFaded();
};
