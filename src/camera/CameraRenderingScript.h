#pragma once
// Per-layer draw distances of the gameplay camera: the scenery's small things (lamps, parked
// cars, props, the people on the pavements) are left out beyond a few dozen metres, where
// they would cost a draw and show as a speck.

#include <array>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

class CameraRenderingScript : public kb::Component {
 public:
  // Layers 0 to 23 are drawn up to the far plane; these are 24 to 31, in scene units.
  static constexpr int kFirstNearLayer = 24;
  static constexpr std::array<float, 8> kNearLayerDistances{200, 150, 100, 80, 50, 80, 50, 50};

  static std::array<float, kb::Camera::kLayerCount> DrawDistances();

 protected:
  void Start() override;
};
