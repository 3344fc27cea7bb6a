#pragma once
// The canvas layer of a frame, drawn over the 3D view: UI quads (colour, opacity, fill,
// rounded corners, procedural icons, run-time pictures) and text, in painter's order, one
// instanced draw per run of quads that read the same texture the same way.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/GlShaders.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/IconAtlas.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiScaler.h"

namespace kb {

class GlUiPass {
 public:
  // Made and destroyed with the GL context current; `programs` stay the renderer's.
  GlUiPass(const std::array<unsigned, kUiModes * 2>& programs, const std::string& fontPath);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // Draws the list over the whole `width` x `height` window; returns the draw calls made.
  int Draw(const UiDrawList& ui, int width, int height);

 private:
  void AppendQuad(const UiQuad& quad, const UiScale& scale);
  unsigned PictureFor(const std::shared_ptr<const SpritePicture>& picture);
  void NoteRun(int quadsBefore, unsigned picture, int variant);
  void PointAttributes(int firstQuad);
  void AppendGlyphs(const UiText& text, const UiScale& scale);

  const std::array<unsigned, kUiModes * 2>& programs_;
  unsigned vao_ = 0, buffer_ = 0;
  unsigned iconTexture_ = 0;
  std::unique_ptr<GlyphCache> glyphs_;
  IconAtlas icons_;
  std::vector<float> records_;
  std::vector<GlyphQuad> glyphQuads_;
  // Run-time pictures on the GPU, by the picture they were made from (kept alive here, so a
  // replaced sprite gets a new texture and the old one goes when no frame shows it).
  struct PictureTexture {
    std::shared_ptr<const SpritePicture> source;
    unsigned texture = 0;
    bool used = false;
  };
  std::unordered_map<const SpritePicture*, PictureTexture> pictures_;
  // Consecutive UI quads drawn with the same picture (0 = the shared atlases) and program.
  struct UiRun {
    int first = 0;
    int count = 0;
    unsigned picture = 0;
    int variant = 0;  // index into the UI programs
  };
  std::vector<UiRun> runs_;
  std::pair<int, int> screen_{0, 0};  // the size the UI programs were last told
};

}  // namespace kb
