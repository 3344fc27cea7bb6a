#include "platform/render/GlyphCache.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <SDL_ttf.h>

#include <map>
#include <unordered_map>

#include "platform/core/Log.h"

namespace kb {

namespace {
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 160;
constexpr int kPadding = 1;

struct Glyph {
  bool fits = false;
  int width = 0, height = 0, offsetX = 0, advance = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct SizedFont {
  TTF_Font* font = nullptr;
  int ascent = 0, lineSkip = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
};
}  // namespace

struct GlyphCache::Impl {
  std::string path;
  bool ttfStarted = false;
  std::map<int, SizedFont> fonts;
  std::vector<std::uint8_t> atlas = std::vector<std::uint8_t>(kAtlasSize * kAtlasSize, 0);
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
  bool dirty = true;
  bool fullReported = false;
  GLuint texture = 0;

  ~Impl() {
    for (auto& [size, sized] : fonts) TTF_CloseFont(sized.font);
    if (texture) glDeleteTextures(1, &texture);
    if (ttfStarted) TTF_Quit();
  }

  SizedFont* FontAt(int pixelSize) {
    auto found = fonts.find(pixelSize);
    if (found != fonts.end()) return found->second.font ? &found->second : nullptr;
    SizedFont& sized = fonts[pixelSize];
    sized.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!sized.font) {
      Log::Error("Font ", path, " at ", pixelSize, " px failed to open: ", TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(sized.font, TTF_HINTING_LIGHT);
    sized.ascent = TTF_FontAscent(sized.font);
    sized.lineSkip = TTF_FontLineSkip(sized.font);
    return &sized;
  }

  bool Reserve(int w, int h, int& x, int& y) {
    if (shelfX + w + kPadding > kAtlasSize) {
      shelfX = kPadding;
      shelfY += shelfHeight + kPadding;
      shelfHeight = 0;
    }
    if (shelfY + h + kPadding > kAtlasSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }

  void Rasterise(SizedFont& sized, char32_t codepoint, Glyph& glyph) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(sized.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    glyph.advance = advance;
    glyph.offsetX = std::min(0, minx);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(sized.font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return;  // spaces and such: an advance and nothing to draw
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return;
    int x = 0, y = 0;
    if (Reserve(argb->w, argb->h, x, y)) {
      SDL_LockSurface(argb);
      for (int row = 0; row < argb->h; ++row) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        std::uint8_t* dst = &atlas[static_cast<std::size_t>(y + row) * kAtlasSize + x];
        for (int col = 0; col < argb->w; ++col) dst[col] = static_cast<std::uint8_t>(src[col] >> 24);
      }
      SDL_UnlockSurface(argb);
      glyph.fits = true;
      glyph.width = argb->w;
      glyph.height = argb->h;
      glyph.u0 = static_cast<float>(x) / kAtlasSize;
      glyph.v0 = static_cast<float>(y) / kAtlasSize;
      glyph.u1 = static_cast<float>(x + argb->w) / kAtlasSize;
      glyph.v1 = static_cast<float>(y + argb->h) / kAtlasSize;
      dirty = true;
    } else if (!fullReported) {
      fullReported = true;
      Log::Warning("Glyph atlas is full; further new glyphs are skipped");
    }
    SDL_FreeSurface(argb);
  }

  const Glyph& Find(SizedFont& sized, char32_t codepoint) {
    auto found = sized.glyphs.find(codepoint);
    if (found != sized.glyphs.end()) return found->second;
    Glyph& glyph = sized.glyphs[codepoint];
    Rasterise(sized, codepoint, glyph);
    return glyph;
  }
};

GlyphCache::GlyphCache(const std::string& fontPath) : impl_(std::make_unique<Impl>()) {
  impl_->path = fontPath;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::Error("SDL_ttf failed to start: ", TTF_GetError());
      return;
    }
  } else {
    TTF_Init();  // counted, so the destructor's TTF_Quit stays balanced
  }
  impl_->ttfStarted = true;
  if (!impl_->FontAt(24)) return;
  glGenTextures(1, &impl_->texture);
  glBindTexture(GL_TEXTURE_2D, impl_->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, impl_->atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  impl_->dirty = false;
}

GlyphCache::~GlyphCache() = default;

bool GlyphCache::Ok() const { return impl_->texture != 0; }
unsigned GlyphCache::Texture() const { return impl_->texture; }

void GlyphCache::Upload() {
  if (!impl_->dirty || !impl_->texture) return;
  glBindTexture(GL_TEXTURE_2D, impl_->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, impl_->atlas.data());
  impl_->dirty = false;
}

void GlyphCache::Layout(const UiText& text, const UiScale& scale, std::vector<GlyphQuad>& out) {
  if (!Ok() || text.text.empty()) return;
  int pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * scale.scale)), kMinPixelSize, kMaxPixelSize);
  SizedFont* sized = impl_->FontAt(pixelSize);
  if (!sized) return;

  std::vector<std::u32string> lines(1);
  for (char32_t c : DecodeUtf8(text.text)) {
    if (c == U'\n') lines.emplace_back(); else lines.back().push_back(c);
  }
  auto lineWidth = [&](const std::u32string& line) {
    int width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      width += impl_->Find(*sized, line[i]).advance;
      if (i + 1 < line.size()) width += TTF_GetFontKerningSizeGlyphs32(sized->font, line[i], line[i + 1]);
    }
    return width;
  };

  UiRectArea box = ToPixels(text.rect, scale);
  int column = static_cast<int>(text.anchor) % 3, row = static_cast<int>(text.anchor) / 3;
  float blockHeight = static_cast<float>(sized->lineSkip * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(sized->font));
  float top = box.y + (box.height - blockHeight) * 0.5f * row;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::u32string& line = lines[l];
    float width = static_cast<float>(lineWidth(line));
    float penX = std::round(box.x + (box.width - width) * 0.5f * column);
    float penY = std::round(top + static_cast<float>(sized->lineSkip * static_cast<int>(l)));
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Glyph& glyph = impl_->Find(*sized, line[i]);
      if (glyph.fits) {
        out.push_back({{penX + glyph.offsetX, penY, static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
                       glyph.u0, glyph.v0, glyph.u1, glyph.v1});
      }
      penX += glyph.advance;
      if (i + 1 < line.size()) penX += TTF_GetFontKerningSizeGlyphs32(sized->font, line[i], line[i + 1]);
    }
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) { valid = false; break; }
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

}  // namespace kb
