#pragma once
// Turns the scene into a RenderFrame every frame (Render phase) and hands it to the renderer:
// enabled cameras in depth order, the first light, moving meshes, the static scenery as one
// batch kept on the GPU, and every canvas's widgets above the 3D view. Headless hosts give it a
// NullRenderer, a window a GlRenderer; the frame is built the same way for both.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace kb {

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);
  static RenderSystem* Current();  // on the running engine; nullptr when it has none

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component* component) override;

  Renderer& renderer() { return *renderer_; }
  // Swaps the renderer (a window opened after the host was built); returns the old one.
  std::unique_ptr<Renderer> SetRenderer(std::unique_ptr<Renderer> renderer);

  // Describes the scene as it stands now, for the given window size.
  RenderFrame BuildFrame();
  const RenderFrame& lastFrame() const { return frame_; }
  const StaticBatch& staticBatch() const { return static_; }
  // Static scenery changed: rebuild the batch before the next frame.
  void MarkStaticDirty() { staticDirty_ = true; }

  // Runs after the frame is drawn and before it is shown, when pixels can be read back.
  void SetAfterDraw(std::function<void(Renderer&)> hook) { afterDraw_ = std::move(hook); }

 private:
  void RebuildStaticBatch();
  void AppendUi(UiDrawList& ui);

  std::unique_ptr<Renderer> renderer_;
  RenderFrame frame_;
  StaticBatch static_;
  bool staticDirty_ = true;
  std::function<void(Renderer&)> afterDraw_;
};

}  // namespace kb
