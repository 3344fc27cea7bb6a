#pragma once
// The canvas layer of a frame, drawn over the 3D view: UI quads (colour, opacity, fill,
// rounded corners, procedural icons, run-time pictures) and text, in painter's order where
// they overlap, one instanced draw per batch of quads that read the same texture the same way.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/GlShaders.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/IconAtlas.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiBatches.h"
#include "platform/render/UiQuadPieces.h"
#include "platform/render/UiScaler.h"

namespace kb {

class GlUiPass {
 public:
  // Made and destroyed with the GL context current; `programs` stay the renderer's.
  GlUiPass(GlPrograms& programs, const std::string& fontPath);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // Draws a camera view of the list into its rect (in window pixels, y down), with its own
  // GL state; the pass sets its own again afterwards.
  using ViewDrawer = std::function<void(const UiCameraView& view, const UiRectArea& pixels)>;

  // Draws the list over the whole `width` x `height` window, and its camera views in their
  // places through `drawView`; returns the draw calls the pass itself made.
  int Draw(const UiDrawList& ui, int width, int height, const ViewDrawer& drawView = {});

 private:
  void AppendQuad(const UiQuad& quad, const UiScale& scale);
  unsigned PictureFor(const std::shared_ptr<const SpritePicture>& picture);
  static std::uint64_t BatchKey(unsigned picture, int variant);
  static UiBatches::Box Bounds(const UiRectArea& px, const FillRegion& part, float turnCos, float turnSin);
  void PointAttributes(int firstQuad);
  void AppendGlyphs(const UiText& text, const UiScale& scale);
  void BindUiState(int width, int height);

  unsigned ProgramFor(int variant, int width, int height);
  void CreateIconTexture();
  void UploadNewIcons();

  GlPrograms& programs_;
  unsigned vao_ = 0, buffer_ = 0;
  unsigned iconTexture_ = 0;
  std::unique_ptr<GlyphCache> glyphs_;
  IconAtlas icons_;
  std::vector<UiIcon> newIcons_;  // painted since the last upload
  // Each cell's one-texel level, in the cells' grid: the source of the levels below it.
  std::vector<std::uint8_t> cellTexels_ =
      std::vector<std::uint8_t>(static_cast<std::size_t>(IconAtlas::kCellsPerRow) * IconAtlas::kCellsPerRow * 4, 0);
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
  std::vector<UiQuadPiece> pieces_;
  bool plainThroughText_ = false;
  std::array<float, 4> solidUv_{};
  UiBatches batches_;
  std::vector<int> order_;
  std::vector<float> drawn_;  // the records in drawing order
  std::array<std::pair<int, int>, kUiVariants> told_{};  // the window size each UI program was last told
};

}  // namespace kb
