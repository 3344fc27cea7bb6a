#pragma once
// A canvas widget that shows what a camera sees inside its own rectangle, in the canvas's
// painter's order: a 3D model on a popup, under whatever the canvas draws after it. The camera
// is usually view-only (Camera::viewOnly), so it draws nowhere else; the view draws nothing
// while the camera's object is hidden or the camera is disabled.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {

class Camera;

class CameraView : public Component {
 public:
  // May live in another scene than the view: the view shows nothing once the camera is gone.
  Handle<Camera> camera;

  // The camera to draw here now, or nullptr.
  const Camera* ShownCamera() const;
};

}  // namespace kb
