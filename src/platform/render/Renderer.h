#pragma once
// The renderer the engine's frame loop talks to. Game and engine code hold a Renderer and
// never learn whether pixels are being made (GlRenderer) or not (NullRenderer, headless).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace kb {

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;  // dynamic and static instances submitted (before culling)
  int uiItems = 0;
  int triangles = 0;  // 3D triangles handed to the GL, after culling (the UI's quads aside)
};

// Top row first, 4 bytes per pixel (RGBA).
struct CapturedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool Empty() const { return width <= 0 || height <= 0; }
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void BeginFrame() = 0;
  virtual void Draw(const RenderFrame& frame) = 0;
  // Shows what was drawn since BeginFrame.
  virtual void EndFrame() = 0;
  void Render(const RenderFrame& frame) {
    BeginFrame();
    Draw(frame);
    EndFrame();
  }

  virtual void Resize(int width, int height) = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Both read what was drawn since BeginFrame, so call them after Draw and before EndFrame.
  virtual CapturedImage CaptureFrame() = 0;
  // Saves a PNG; false (and a logged error) when there is nothing to save or the write fails.
  virtual bool Screenshot(const std::string& pngPath) = 0;

  virtual RenderStats LastFrameStats() const = 0;

  // False for a renderer that makes no pixels: the render system then builds no frame for it
  // unless someone reads one.
  virtual bool DrawsFrames() const { return true; }
};

}  // namespace kb
