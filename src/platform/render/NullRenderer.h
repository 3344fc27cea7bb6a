#pragma once
// The headless renderer: draws nothing, so scripted runs and tests pay nothing for
// rendering. The render system builds no frame for it unless one is read; a frame handed to
// it is counted.

#include "platform/render/Renderer.h"

namespace kb {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(int width = 1280, int height = 720) : width_(width), height_(height) {}

  void BeginFrame() override {}
  void Draw(const RenderFrame& frame) override;
  void EndFrame() override {}
  void Resize(int width, int height) override;
  void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool Fullscreen() const { return fullscreen_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  CapturedImage CaptureFrame() override { return {}; }
  bool Screenshot(const std::string& pngPath) override;
  RenderStats LastFrameStats() const override { return stats_; }
  bool DrawsFrames() const override { return false; }

 private:
  int width_;
  int height_;
  bool fullscreen_ = false;
  RenderStats stats_;
};

}  // namespace kb
