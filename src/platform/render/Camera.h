#pragma once
// A camera in the scene: where the view is drawn from, how far each render layer is drawn,
// which part of the window it fills and in which order cameras are drawn. The render
// system turns every enabled camera into a RenderCamera each frame.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace kb {

enum class CameraClearFlags {
  Skybox = 0,      // sky gradient from backgroundColor at the horizon upwards
  SolidColor = 1,  // fill with backgroundColor
  Depth = 2,       // keep the colour of the cameras below (minimap, mirror)
  Nothing = 3,
};

class Camera : public Component {
 public:
  static constexpr int kLayerCount = kRenderLayerCount;

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 10.f;  // half the view height in world units
  // Per render layer: objects farther than this are not drawn; 0 means "up to the far plane".
  // Assigning the whole table replaces it, as the draw-distance behaviours expect.
  std::array<float, kLayerCount> layerCullDistances{};
  int cullingMask = -1;  // bit n set: layer n is drawn (-1: every layer)
  // Fractions of the window, origin bottom-left: {0, 0, 1, 1} is the whole window.
  ViewportRect rect;
  float depth = 0.f;  // lower depth draws first; higher cameras draw on top
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.72f, 0.84f, 0.95f, 1.f};
  Color skyTopColor{0.33f, 0.55f, 0.85f, 1.f};
  bool mirrored = false;  // rear-view mirror: left and right swapped
  // Drawn only inside the canvas widgets that show it (CameraView: a model in a popup), never
  // over the window of its own, and never the main camera.
  bool viewOnly = false;

  // The camera the game means by "the main camera": the enabled camera on an object tagged
  // "MainCamera", else the enabled camera of lowest depth; nullptr when there is none.
  static Camera* main();
  // Enabled cameras of active objects that draw over the window (not view-only ones), in
  // ascending depth (ties in creation order).
  static std::vector<Camera*> allCameras();
  // The same into `out`, whose room is kept from frame to frame.
  static void AllCameras(std::vector<Camera*>& out);

  // The renderer's view of this camera, posed at its object's world transform.
  RenderCamera Describe() const;

  // Screen aspect of the viewport for a window of the given size.
  float Aspect(int windowWidth, int windowHeight) const;
};

}  // namespace kb
