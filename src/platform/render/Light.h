#pragma once
// The scene's sun, with the ambient light and the distance fog: the light travels along the
// object's forward axis. One directional light is used; when a scene has several, the first
// enabled one wins, and without any the renderer's daylight defaults apply.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace kb {

class Light : public Component {
 public:
  Color color{1.f, 0.97f, 0.9f, 1.f};
  float intensity = 1.f;
  Color ambientColor{0.45f, 0.5f, 0.58f, 1.f};
  bool fog = true;
  Color fogColor{0.72f, 0.84f, 0.95f, 1.f};
  float fogStartDistance = 60.f;
  float fogEndDistance = 260.f;
  float shadowGroundHeight = 0.f;  // blob shadows lie on this height

  RenderLight Describe() const;
  // The first enabled light of an active object, or nullptr.
  static Light* Active();
};

}  // namespace kb
