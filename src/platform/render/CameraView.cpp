/*
 * Picks the camera a widget shows, testing on each call that it still exists and is active and
 * enabled.
 */
#include "platform/render/CameraView.h"

#include "platform/render/Camera.h"
#include "platform/scenefile/Registry.h"

namespace kb {

const Camera* CameraView::ShownCamera() const {
  const Camera* shown = camera.get();
  if (!shown || shown->destroyed() || !shown->isActiveAndEnabled()) return nullptr;
  return shown;
}

KB_REGISTER_COMPONENT(CameraView) { r.Field("camera", &CameraView::camera); }

}  // namespace kb
