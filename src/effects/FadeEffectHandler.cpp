/*
 * Runs an opacity tween on each enabling, from the mode's start opacity to fadeAmount. Every
 * value, the initial one included, goes through OnUpdateProcess to all graphics on the object, and
 * OnFaded decides at the end whether to hide it.
 */
#include "effects/FadeEffectHandler.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

void FadeEffectHandler::OnEnable() {
  kb::Tween::Cancel(gameObject());
  // Set before the tween is requested, so during fadeDelay the widget waits at its start opacity
  // and not where the last fade left it.
  SetToDefaultValue();
  RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::SetToDefaultValue() { OnUpdateProcess(StartOpacity()); }

void FadeEffectHandler::RequestToFadeFrom(float time, float delay, float amount) {
  kb::Tween::Value(gameObject(), StartOpacity(), amount, time, [this](float value) { OnUpdateProcess(value); })
      .SetDelay(delay)
      .SetEase(kb::Ease::Linear)
      .SetOnComplete([this] { OnFaded(); });
}

void FadeEffectHandler::OnUpdateProcess(float value) {
  for (kb::Graphic* graphic : gameObject()->GetComponents<kb::Graphic>()) graphic->SetAlpha(value);
}

void FadeEffectHandler::OnFaded() {
  // A fade that ends at 0.3 keeps the widget active even with hideWhenFaded set.
  if (hideWhenFaded && fadeAmount <= 0) gameObject()->SetActive(false);
}

KB_REGISTER_STATICS(eFADE_MODE) { kb::RegisterEnum<eFADE_MODE>("eFADE_MODE", {{"FadeIn", 0}, {"fadeOut", 1}}); }

KB_REGISTER_COMPONENT(FadeEffectHandler) {
  r.Field("_fademode", &FadeEffectHandler::_fademode)
      .Field("fadeAmount", &FadeEffectHandler::fadeAmount)
      .Field("fadeTime", &FadeEffectHandler::fadeTime)
      .Field("fadeDelay", &FadeEffectHandler::fadeDelay)
      .Field("hideWhenFaded", &FadeEffectHandler::hideWhenFaded);
}
