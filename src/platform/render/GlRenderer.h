#pragma once
// The windowed renderer: an SDL2 window with an OpenGL 3.3 core context. Moving meshes are
// drawn instanced by primitive kind, each camera only those in its view, with simpler
// cylinders for wheels small on its screen; static scenery is baked into world-space
// triangles kept on the GPU, drawn a ground cell and a surface look at a time with only the
// pieces each camera can see, near first, and only their faces turned toward it. Neither is
// drawn where it would be a speck on the screen or lies behind the boxes largest on it. A software GL pays for every draw call, every instance, every
// corner it shades, every pixel a pass covers and every branch a shader has, so all are kept few.

#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace kb {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "kerbside";
  bool fullscreen = false;
  bool vsync = true;    // off for benchmarks
  bool hidden = false;  // for tests that only read pixels back
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class GlRenderer final : public Renderer {
 public:
  // Null (with the reason logged) when no window or GL 3.3 context can be had, e.g. without
  // a display; the caller then goes on with a NullRenderer.
  static std::unique_ptr<GlRenderer> Create(const WindowOptions& options);
  ~GlRenderer() override;

  void BeginFrame() override;
  void Draw(const RenderFrame& frame) override;
  void EndFrame() override;
  void Resize(int width, int height) override;
  void SetFullscreen(bool fullscreen) override;
  int Width() const override;
  int Height() const override;
  CapturedImage CaptureFrame() override;
  bool Screenshot(const std::string& pngPath) override;
  RenderStats LastFrameStats() const override;
  // Whether presenting waits for the screen's refresh (some displays, Xvfb among them, refuse).
  bool VsyncActive() const;
  // Shows the frame EndFrame left for the next BeginFrame to show, now.
  void Present();

  struct Impl;

 private:
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
