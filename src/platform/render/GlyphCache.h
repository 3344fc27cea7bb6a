#pragma once
// Glyphs rasterised by SDL_ttf on first use, per pixel size, packed into one alpha atlas
// that the UI shader samples next to the icon atlas. Lays out text runs into glyph quads.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/UiScaler.h"

namespace kb {

struct GlyphQuad {
  UiRectArea rect;  // pixels, top-left origin
  float u0, v0, u1, v1;
};

class GlyphCache {
 public:
  static constexpr int kAtlasSize = 1024;

  explicit GlyphCache(const std::string& fontPath);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  bool Ok() const;
  // Appends the quads of a text run, laid out in its rect by its anchor.
  void Layout(const UiText& text, const UiScale& scale, std::vector<GlyphQuad>& out);
  // Sends glyphs rasterised since the last call to the GL texture (current context).
  void Upload();
  unsigned Texture() const;
  // Texture coordinates (u0, v0, u1, v1) of a spot of full coverage: a plain quad drawn with
  // them through the text's program comes out as it would without a texture.
  std::array<float, 4> SolidUv() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8; malformed bytes become U+FFFD instead of stopping the text.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace kb
