#pragma once
// Turns the scene into a RenderFrame every frame (Render phase) and hands it to the renderer:
// enabled cameras in depth order, the first light, moving meshes, the static scenery as one
// batch kept on the GPU, and every canvas's widgets above the 3D view. It reads the engine's
// registries of enabled cameras, lights, meshes and canvases, and refills one kept frame, so
// a steady frame walks no scene lists and allocates nothing. Headless hosts give it a
// NullRenderer, which draws nothing: there the frame is only made when someone reads it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace kb {

class Camera;
class Canvas;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);
  static RenderSystem* Current();  // on the running engine; nullptr when it has none

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component* component) override;

  Renderer& renderer() { return *renderer_; }
  // Swaps the renderer (a window opened after the host was built); returns the old one.
  std::unique_ptr<Renderer> SetRenderer(std::unique_ptr<Renderer> renderer);

  // The frame the renderer was last given; under a renderer that draws nothing, the scene
  // as it stands at the first read after the last render phase.
  const RenderFrame& lastFrame();
  const StaticBatch& staticBatch();
  // Static scenery changed: rebuild the batch before the next frame.
  void MarkStaticDirty() { staticDirty_ = true; }

  // Runs after the frame is drawn and before it is shown, when pixels can be read back.
  void SetAfterDraw(std::function<void(Renderer&)> hook) { afterDraw_ = std::move(hook); }

 private:
  // Refills the kept frame from the scene as it stands now.
  void FillFrame();
  void RebuildStaticBatch();
  void AppendUi(UiDrawList& ui);

  std::unique_ptr<Renderer> renderer_;
  RenderFrame frame_;
  bool frameDue_ = false;  // a render phase passed that nobody drew
  StaticBatch static_;
  bool staticDirty_ = true;
  // Room kept from frame to frame.
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<const GameObject*> heldButtons_;
  std::function<void(Renderer&)> afterDraw_;
};

}  // namespace kb
