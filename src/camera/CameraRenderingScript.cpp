#include "camera/CameraRenderingScript.h"

#include "platform/scenefile/Registry.h"

std::array<float, kb::Camera::kLayerCount> CameraRenderingScript::DrawDistances() {
  std::array<float, kb::Camera::kLayerCount> distances{};
  for (size_t i = 0; i < kNearLayerDistances.size(); ++i) distances[kFirstNearLayer + i] = kNearLayerDistances[i];
  return distances;
}

// At the first frame, after the touch look set its own table when it was made: this one wins.
void CameraRenderingScript::Start() {
  if (kb::Camera* cam = kb::Camera::main()) cam->layerCullDistances = DrawDistances();
}

KB_REGISTER_COMPONENT(CameraRenderingScript) {}
