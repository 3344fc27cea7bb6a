/*
 * Registers the light's scene fields, picks the light in use and converts it into the plain
 * RenderLight values a frame carries.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/scenefile/Registry.h"

namespace kb {

KB_REGISTER_COMPONENT(Light) {
  r.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambientColor", &Light::ambientColor)
      .Field("fog", &Light::fog)
      .Field("fogColor", &Light::fogColor)
      .Field("fogStartDistance", &Light::fogStartDistance)
      .Field("fogEndDistance", &Light::fogEndDistance)
      .Field("shadowGroundHeight", &Light::shadowGroundHeight);
}

RenderLight Light::Describe() const {
  RenderLight out;
  out.direction = transform().forward();
  // Negative intensity counts as 0, so the light never subtracts colour. There is no upper limit:
  // intensity 2 turns a red of 1 into 2. Ambient light is not scaled.
  const float k = intensity < 0 ? 0.f : intensity;
  out.colour = {color.r * k, color.g * k, color.b * k, 1.f};
  out.ambient = ambientColor;
  // An empty or reversed range, such as 60 to 60, turns fog off.
  out.fog = fog && fogEndDistance > fogStartDistance;
  out.fogColour = fogColor;
  out.fogStart = fogStartDistance;
  out.fogEnd = fogEndDistance;
  out.groundHeight = shadowGroundHeight;
  return out;
}

Light* Light::Active() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  for (Light* light : engine->Enabled<Light>())
    if (!light->destroyed() && light->isActiveAndEnabled()) return light;
  return nullptr;
}

}  // namespace kb
