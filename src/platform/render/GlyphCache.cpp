/*
 * Keeps glyph coverage in a one-byte-per-texel atlas in memory, mirrors it to a GL texture and
 * turns text into positioned quads. Layout asks Fit for a pixel size and line breaks, then Find
 * for each character, which rasterises on a miss and marks the atlas dirty; Upload later copies
 * the whole atlas across. Upload therefore belongs after the Layout calls and before their quads
 * are drawn. Construction, Upload and destruction make GL calls, so the context must be current
 * for them. If the font can't be opened the texture stays 0 and Layout appends nothing.
 */
#include "platform/render/GlyphCache.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/TextFit.h"

namespace kb {

namespace {
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 160;
constexpr int kPadding = 1;
// Wide enough that linear filtering at its middle texel reads nothing else.
constexpr int kSolidSide = 3;

// fits turns true only once the glyph has pixels in the atlas. A space, or a glyph that found no
// room, keeps its advance with fits false, so the text after it still lands in the right place.
struct Glyph {
  bool fits = false;
  int width = 0, height = 0, offsetX = 0, advance = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct SizedFont {
  TTF_Font* font = nullptr;
  int ascent = 0, lineSkip = 0, height = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  // Advances measured for fitting text, without rasterising sizes that may never be drawn.
  std::unordered_map<char32_t, int> advances;
};

// Fitting a wrapping or best-fit label measures it many times; the same label is laid out
// again every frame, so its fit is kept until the cache fills.
constexpr std::size_t kMaxKeptFits = 256;
}  // namespace

struct GlyphCache::Impl {
  std::string path;
  bool ttfStarted = false;
  // Map nodes stay put, so a SizedFont pointer from FontAt survives the opening of further sizes.
  std::map<int, SizedFont> fonts;
  std::vector<std::uint8_t> atlas = std::vector<std::uint8_t>(kAtlasSize * kAtlasSize, 0);
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
  bool dirty = true;
  bool fullReported = false;
  std::unordered_map<std::string, FittedText> fits;
  GLuint texture = 0;
  std::array<float, 4> solidUv{};

  ~Impl() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, sized] : fonts) TTF_CloseFont(sized.font);
    if (texture) glDeleteTextures(1, &texture);
    if (ttfStarted) TTF_Quit();
  }

  // Opens each size once and keeps it until destruction. A failure is kept as an entry with a null
  // font, so it is logged once per size and not on every frame.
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
    sized.height = TTF_FontHeight(sized.font);
    return &sized;
  }

  int Advance(SizedFont& sized, char32_t codepoint) {
    if (auto drawn = sized.glyphs.find(codepoint); drawn != sized.glyphs.end()) return drawn->second.advance;
    // The 0 goes in first, so a codepoint whose metrics fail measures as 0 and is not asked about
    // again.
    auto [slot, added] = sized.advances.try_emplace(codepoint, 0);
    if (added) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(sized.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) slot->second = advance;
    }
    return slot->second;
  }

  // Sums advances and kerning just as Layout moves its pen, so alignment computed from this width
  // agrees with where the glyphs land.
  int RunWidth(SizedFont& sized, const std::u32string& line) {
    int width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      width += Advance(sized, line[i]);
      if (i + 1 < line.size()) width += TTF_GetFontKerningSizeGlyphs32(sized.font, line[i], line[i + 1]);
    }
    return width;
  }

  TextMeasures Measures() {
    TextMeasures m;
    m.width = [this](const std::u32string& run, int size) {
      SizedFont* sized = FontAt(size);
      return sized ? static_cast<float>(RunWidth(*sized, run)) : 0.f;
    };
    m.blockHeight = [this](int lines, int size) {
      SizedFont* sized = FontAt(size);
      // The last line counts its height, not its skip: 3 lines with skip 30 and height 28 take 30
      // * 2 + 28 = 88 pixels.
      return sized ? static_cast<float>(sized->lineSkip * (lines - 1) + sized->height) : 0.f;
    };
    return m;
  }

  // The returned reference points into fits and may die at a later Fit call, which can clear the
  // map. Layout is done with it before it fits another text.
  const FittedText& Fit(const UiText& text, const UiRectArea& box, const UiScale& scale) {
    TextFitRequest request;
    request.boxWidth = box.width;
    request.boxHeight = box.height;
    request.pixelSize = PixelSize(text.fontSize, scale);
    request.minPixelSize = text.bestFit ? PixelSize(text.minFontSize, scale) : request.pixelSize;
    request.wrap = text.wrap;
    request.bestFit = text.bestFit;
    std::string key = text.text;
    key.push_back('\0');
    // Box sides enter the key in quarter pixels, so tiny float differences still find the kept
    // fit: 200.1 by 50 becomes "800,200,".
    for (float v : {request.boxWidth, request.boxHeight}) key += std::to_string(std::lround(v * 4)) + ",";
    key += std::to_string(request.pixelSize) + "," + std::to_string(request.minPixelSize) + (text.wrap ? "w" : "") +
           (text.bestFit ? "b" : "");
    if (auto kept = fits.find(key); kept != fits.end()) return kept->second;
    if (fits.size() >= kMaxKeptFits) fits.clear();
    return fits.emplace(std::move(key), FitText(DecodeUtf8(text.text), request, Measures())).first->second;
  }

  // Rounds to whole pixels, then clamps: 20 at scale 1.5 gives 30, while 2 at scale 1 gives 6.
  static int PixelSize(float fontSize, const UiScale& scale) {
    return std::clamp(static_cast<int>(std::lround(fontSize * scale.scale)), kMinPixelSize, kMaxPixelSize);
  }

  // Fills shelves from left to right and opens a new one below the tallest item when a row runs
  // out. At shelfX 1010 a width of 20 needs 1031 texels, so it wraps to x = 1. On false, x and y
  // are untouched. The padding keeps linear filtering from blending neighbouring glyphs.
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
    // Ink that starts left of the pen shifts the quad left (minx -2 gives -2); a positive minx
    // gives 0.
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
        // The text was rendered in white, so its shape is all in the alpha, the top byte of an
        // ARGB8888 pixel.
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

  // A small block of full coverage, first on the first shelf.
  void ReserveSolid() {
    // Runs on an empty atlas, so there is room and the block lands at (1, 1).
    int x = 0, y = 0;
    Reserve(kSolidSide, kSolidSide, x, y);
    for (int row = 0; row < kSolidSide; ++row)
      std::fill_n(atlas.begin() + (static_cast<std::ptrdiff_t>(y) + row) * kAtlasSize + x, kSolidSide, 255);
    // The centre of the middle texel: (1 + 1.5) / 1024 = 2.5 / 1024. Both corners are the same
    // point, so a whole quad samples that one spot.
    const float u = (x + 0.5f * kSolidSide) / kAtlasSize, v = (y + 0.5f * kSolidSide) / kAtlasSize;
    solidUv = {u, v, u, v};
  }

  const Glyph& Find(SizedFont& sized, char32_t codepoint) {
    auto found = sized.glyphs.find(codepoint);
    if (found != sized.glyphs.end()) return found->second;
    // The entry is stored before rasterising, so a glyph that fails or finds no room is not tried
    // again on each frame. The reference stays valid because unordered_map does not move its
    // elements when it grows.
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
  // Opening one size up front shows whether the font is usable; on failure no texture is made and
  // Ok stays false.
  if (!impl_->FontAt(24)) return;
  impl_->ReserveSolid();
  glGenTextures(1, &impl_->texture);
  glBindTexture(GL_TEXTURE_2D, impl_->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, impl_->atlas.data());
  // The default minifying filter expects mipmaps, and without them this single-level texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  impl_->dirty = false;
}

GlyphCache::~GlyphCache() = default;

bool GlyphCache::Ok() const { return impl_->texture != 0; }
unsigned GlyphCache::Texture() const { return impl_->texture; }
std::array<float, 4> GlyphCache::SolidUv() const { return impl_->solidUv; }

void GlyphCache::Upload() {
  if (!impl_->dirty || !impl_->texture) return;
  glBindTexture(GL_TEXTURE_2D, impl_->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, impl_->atlas.data());
  impl_->dirty = false;
}

void GlyphCache::Layout(const UiText& text, const UiScale& scale, std::vector<GlyphQuad>& out) {
  if (!Ok() || text.text.empty() || text.scale <= 0) return;
  const UiRectArea drawn = ToPixels(text.rect, scale);
  // Laid out in the rect as it is at the settled size, then scaled about its centre.
  const float s = text.scale;
  const float cx = drawn.x + drawn.width * 0.5f, cy = drawn.y + drawn.height * 0.5f;
  // Undoing the scale keeps the box, and so the fit and font size, steady while a label grows or
  // shrinks: 120 pixels drawn at scale 1.2 are laid out in 100.
  UiRectArea box{cx - drawn.width / s * 0.5f, cy - drawn.height / s * 0.5f, drawn.width / s, drawn.height / s};
  // out may already hold other texts' quads; only those from here on get scaled at the end.
  const std::size_t first = out.size();
  const FittedText& fit = impl_->Fit(text, box, scale);
  SizedFont* sized = impl_->FontAt(fit.pixelSize);
  if (!sized) return;

  // Anchors count row by row in threes, so 5 means column 2, row 1. Half the spare space times the
  // column gives left, centre or right: a 40 pixel line in a box of 100 starts at 0, 30 or 60.
  int column = static_cast<int>(text.anchor) % 3, row = static_cast<int>(text.anchor) / 3;
  float blockHeight = static_cast<float>(sized->lineSkip * (static_cast<int>(fit.lines.size()) - 1) + sized->height);
  float top = box.y + (box.height - blockHeight) * 0.5f * row;
  for (std::size_t l = 0; l < fit.lines.size(); ++l) {
    const std::u32string& line = fit.lines[l];
    float width = static_cast<float>(impl_->RunWidth(*sized, line));
    // Whole-pixel pen positions keep texels aligned with pixels when the text is drawn at scale 1.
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
  if (s == 1.f) return;
  for (std::size_t q = first; q < out.size(); ++q) {
    UiRectArea& r = out[q].rect;
    r = {cx + (r.x - cx) * s, cy + (r.y - cy) * s, r.width * s, r.height * s};
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
    // Only one byte is skipped on an error, so decoding picks up at the next good lead byte. E2 82
    // at the end of the text gives two U+FFFD.
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask drops the length bits: for C3 A9, C3 & 1F is 3, and 3 << 6 | 29 is E9.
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
