/*
 * Restarts a scale tween from zero width and height on enable, and counts the starts so they can
 * be limited to one.
 */
#include "effects/ScaleTweenAnim.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

void ScaleTweenAnim::OnEnable() {
  // The count rises only when a tween starts, so with the flag set later enables leave the scale
  // untouched.
  if (IsAnimOncePerSceneActive && Animcount > 0) return;
  kb::Tween::Cancel(gameObject());
  // A cancelled tween may leave the scale partway, so full size is restored first.
  transform().SetLocalScale(DefaultScaleValue);
  // Flat in width and height only; depth keeps its value so 3D widgets do not invert.
  kb::Tween::ScaleFrom(gameObject(), {0, 0, DefaultScaleValue.z}, AnimTime).SetDelay(AnimDelay).SetEase(tweenType);
  ++Animcount;
}

KB_REGISTER_COMPONENT(ScaleTweenAnim) {
  r.Field("AnimTime", &ScaleTweenAnim::AnimTime)
      .Field("AnimDelay", &ScaleTweenAnim::AnimDelay)
      .Field("DefaultScaleValue", &ScaleTweenAnim::DefaultScaleValue)
      .Field("tweenType", &ScaleTweenAnim::tweenType)
      .Field("IsAnimOncePerSceneActive", &ScaleTweenAnim::IsAnimOncePerSceneActive)
      .Field("Animcount", &ScaleTweenAnim::Animcount);
}
