#include "platform/render/CameraView.h"

#include "platform/render/Camera.h"
#include "platform/scenefile/Registry.h"

namespace kb {

const Camera* CameraView::ShownCamera() const {
  if (!camera || camera->destroyed() || !camera->isActiveAndEnabled()) return nullptr;
  return camera;
}

KB_REGISTER_COMPONENT(CameraView) { r.Field("camera", &CameraView::camera); }

}  // namespace kb
