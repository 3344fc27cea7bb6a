/*
 * Turns a list of UI quads, texts and camera views into instanced draws grouped by texture and
 * shader variant. Draw first walks the whole list: AppendQuad and AppendGlyphs write one 22-float
 * record per quad piece or glyph and register its key and screen box with batches_. It then drops
 * unused pictures, uploads new glyphs and icons, copies the records into batch order and draws,
 * handing camera views to the caller's drawer in between. Uploads follow the walk because the walk
 * queues them, and precede the state binding because they change bound textures.
 */
#include "platform/render/GlUiPass.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/TextureMips.h"

namespace kb {

namespace {
// Works out to 2 * 4 = 8: the glyph atlas mode, without radial fill or rounding.
constexpr int kTextVariant = UiVariant(2, false, false);
// The sum 4 + 4 + 4 + 4 + 4 + 2. The two sizes arrays below and the records written by AppendQuad
// and AppendGlyphs must keep this order and total, or each following record is read from the wrong
// place.
constexpr int kUiFloats = 22;  // rect, region, colour, shape, texture rect, turn (cosine, sine)
}  // namespace

GlUiPass::GlUiPass(GlPrograms& programs, const std::string& fontPath)
    : programs_(programs) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // Must be bound before the pointers are set, since each glVertexAttribPointer call captures the
  // buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const int sizes[] = {4, 4, 4, 4, 4, 2};
  int offset = 0;
  for (GLuint location = 0; location < 6; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, kUiFloats * sizeof(float),
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
    // A divisor of 1 advances the attribute once per instance, so all four corners of a quad read
    // the same record.
    glVertexAttribDivisor(location, 1);
    offset += sizes[location];
  }
  glBindVertexArray(0);

  newIcons_.push_back(UiIcon::None);  // painted white already: it goes up with the first icons
  glyphs_ = std::make_unique<GlyphCache>(fontPath);
  // A bad font is not fatal: quads still draw, and the Ok check in Draw keeps plain ones from
  // being routed through the text program.
  if (!glyphs_->Ok()) Log::Error("Text will not be drawn: font ", fontPath, " is unusable");
}

// GL ignores texture name 0, so an icon texture that was never made needs no check.
GlUiPass::~GlUiPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
  glDeleteTextures(1, &iconTexture_);
  for (auto& [key, picture] : pictures_) glDeleteTextures(1, &picture.texture);
}

// Writes one record per visible piece of the quad. Several pieces share the quad's full pixel rect
// and differ in region, so corner distances and texture coordinates can still be worked out
// against the whole quad.
void GlUiPass::AppendQuad(const UiQuad& quad, const UiScale& scale) {
  FillRegion region = ComputeFillRegion(quad.fill, quad.fillAmount, quad.fillReversed);
  float alpha = quad.colour.a * Mathf::Clamp01(quad.opacity);
  // Leaving before PictureFor means a fully faded picture is not marked used: its texture goes
  // this frame and is uploaded again when the quad reappears.
  if (region.Empty() || alpha <= 0.f) return;
  UiRectArea px = ToPixels(quad.rect, scale);
  const GLuint picture = PictureFor(quad.picture);
  // A usable picture wins over the icon, so the icon is then not painted. An unusable one gives 0
  // and the quad falls back to its icon.
  if (!picture && icons_.Paint(quad.icon)) newIcons_.push_back(quad.icon);
  std::array<float, 4> uv = picture ? std::array<float, 4>{0.f, 0.f, 1.f, 1.f} : icons_.CellUv(quad.icon);
  const int mode = picture ? 3 : quad.icon == UiIcon::None ? 0 : 1;
  const bool radial = quad.fill == QuadFill::Radial;
  const float radius = quad.cornerRadius * scale.scale, angle = quad.rotationDegrees * kDeg2Rad;
  pieces_.clear();
  // A turned quad stays whole: its pieces' shared edges would not fall on the same pixels.
  if (angle != 0.f && radius > 0.f) pieces_.push_back({region, true});
  else SplitRoundedQuad(px.width, px.height, radius, region, pieces_);
  const float turnCos = std::cos(angle), turnSin = std::sin(angle);
  for (const UiQuadPiece& piece : pieces_) {
    const FillRegion& part = piece.region;
    // The text variant has neither radial fill nor corner coverage, so only untextured pieces
    // needing neither can borrow it. They then share the glyphs' batch key and can join their
    // draws.
    const bool throughText = plainThroughText_ && mode == 0 && !radial && !piece.rounded;
    const std::array<float, 4>& tex = throughText ? solidUv_ : uv;
    // The record and its AddQuad call must stay paired: order_ later names records by the order in
    // which quads were added.
    records_.insert(records_.end(), {px.x, px.y, px.width, px.height, part.u0, part.v0, part.u1, part.v1,
                                     quad.colour.r, quad.colour.g, quad.colour.b, alpha, radius,
                                     static_cast<float>(quad.fill), Mathf::Clamp01(quad.fillAmount),
                                     quad.fillReversed ? 1.f : 0.f, tex[0], tex[1], tex[2], tex[3], turnCos, turnSin});
    const int variant = throughText ? kTextVariant : UiVariant(mode, radial, piece.rounded);
    batches_.AddQuad(BatchKey(picture, variant), Bounds(px, part, turnCos, turnSin));
  }
}

// A quad's part on the screen, turned about the rect's middle.
UiBatches::Box GlUiPass::Bounds(const UiRectArea& px, const FillRegion& part, float turnCos, float turnSin) {
  // Turning all four corners and taking their extremes gives the upright box used for overlap. A
  // 40 x 20 rect at (100, 50) turned 90 degrees has its middle at (120, 60) and yields x 110 to
  // 130, y 40 to 80.
  const float cx = px.x + px.width * 0.5f, cy = px.y + px.height * 0.5f;
  UiBatches::Box box{1e30f, 1e30f, -1e30f, -1e30f};
  for (float u : {part.u0, part.u1}) {
    for (float v : {part.v0, part.v1}) {
      const float ox = (u - 0.5f) * px.width, oy = (v - 0.5f) * px.height;
      const float x = cx + turnCos * ox - turnSin * oy, y = cy + turnSin * ox + turnCos * oy;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  }
  return box;
}

GLuint GlUiPass::PictureFor(const std::shared_ptr<const SpritePicture>& picture) {
  // Rejects a picture whose bytes cannot fill width * height * 4, since glTexImage2D would read
  // past their end. The cast widens the product before it can overflow int.
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
    return 0;
  auto [slot, created] = pictures_.try_emplace(picture.get());
  slot->second.used = true;
  if (!created) return slot->second.texture;
  // Holding the source keeps its address from being reused by another picture while the entry
  // exists, which the raw pointer key relies on.
  slot->second.source = picture;
  glGenTextures(1, &slot->second.texture);
  glBindTexture(GL_TEXTURE_2D, slot->second.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture->rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return slot->second.texture;
}

std::uint64_t GlUiPass::BatchKey(unsigned picture, int variant) {
  // The low 8 bits hold the variant (below 16) and the rest the texture name. Texture 5 with a
  // rounded picture, variant 3 * 4 + 1 = 13, gives 5 * 256 + 13 = 1293; Draw takes it apart the
  // same way.
  return (static_cast<std::uint64_t>(picture) << 8) | static_cast<std::uint64_t>(variant);
}

// Moves the start of the instance data to a batch's first record, so each draw can count its
// instances from 0. For firstQuad 3 the first attribute starts at 66 floats, or 264 bytes, and the
// second at 280. The pass's vertex array must be bound.
void GlUiPass::PointAttributes(int firstQuad) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const int sizes[] = {4, 4, 4, 4, 4, 2};
  std::uintptr_t offset = static_cast<std::uintptr_t>(firstQuad) * kUiFloats;
  for (GLuint location = 0; location < 6; ++location) {
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, kUiFloats * sizeof(float),
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<std::uintptr_t>(sizes[location]);
  }
}

void GlUiPass::AppendGlyphs(const UiText& text, const UiScale& scale) {
  float alpha = text.colour.a * Mathf::Clamp01(text.opacity);
  if (!glyphs_ || alpha <= 0.f) return;
  glyphQuads_.clear();
  glyphs_->Layout(text, scale, glyphQuads_);
  const std::uint64_t key = BatchKey(0, kTextVariant);
  for (const GlyphQuad& g : glyphQuads_) {
    // Glyphs use the quads' layout with neutral values: the whole region, radius 0, fill amount 1,
    // and cosine 1 with sine 0 for no turn.
    records_.insert(records_.end(), {g.rect.x, g.rect.y, g.rect.width, g.rect.height, 0, 0, 1, 1, text.colour.r,
                                     text.colour.g, text.colour.b, alpha, 0, 0, 1, 0, g.u0, g.v0, g.u1, g.v1, 1, 0});
    batches_.AddQuad(key, {g.rect.x, g.rect.y, g.rect.x + g.rect.width, g.rect.y + g.rect.height});
  }
}

// Clear at every level, until icons are painted into it: made for the first page that shows
// an icon, so a page without one (the boot's loading page) neither makes nor sends it.
void GlUiPass::CreateIconTexture() {
  glGenTextures(1, &iconTexture_);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(IconAtlas::kSize) * IconAtlas::kSize * 4, 0);
  // Goes down to 1 x 1 because a mipmapped minifying filter needs a complete chain. The level 0
  // buffer is large enough for every smaller level.
  for (int level = 0, size = IconAtlas::kSize; size >= 1; ++level, size /= 2)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Icons painted since the last frame go up cell by cell, at every level; the smallest levels,
// below a texel a cell, go up whole. Not before a page shows an icon.
void GlUiPass::UploadNewIcons() {
  // The blank cell is queued from construction, so without a texture one entry means no real icon
  // has been asked for, and it stays queued. Once the texture exists, a single entry is enough to
  // upload.
  if (newIcons_.size() <= (iconTexture_ ? 0u : 1u)) return;
  if (!iconTexture_) CreateIconTexture();
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  // Makes GL step a full atlas row between a cell's rows. It goes back to 0 before the mip
  // uploads, whose texels are tightly packed.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, IconAtlas::kSize);
  for (UiIcon icon : newIcons_)
    glTexSubImage2D(GL_TEXTURE_2D, 0, IconAtlas::CellX(icon), IconAtlas::CellY(icon), IconAtlas::kCellSize,
                    IconAtlas::kCellSize, GL_RGBA, GL_UNSIGNED_BYTE,
                    icons_.Pixels().data() + (static_cast<std::size_t>(IconAtlas::CellY(icon)) * IconAtlas::kSize +
                                              IconAtlas::CellX(icon)) * 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  for (UiIcon icon : newIcons_) {
    const std::vector<MipLevel> mips = icons_.CellMips(icon);
    for (int level = 1; level <= IconAtlas::kCellLevels; ++level) {
      const MipLevel& mip = mips[static_cast<std::size_t>(level - 1)];
      glTexSubImage2D(GL_TEXTURE_2D, level, IconAtlas::CellX(icon) >> level, IconAtlas::CellY(icon) >> level,
                      mip.width, mip.height, GL_RGBA, GL_UNSIGNED_BYTE, mip.texels.data());
    }
    const int cell = static_cast<int>(icon);
    // The cell's last level is one texel, kept at the icon's index. Texels of icons from earlier
    // frames remain, so the shared levels built below still include them.
    std::copy_n(mips.back().texels.begin(), 4, cellTexels_.begin() + cell * 4);
  }
  int level = IconAtlas::kCellLevels;
  // One texel here mixes several cells, so these levels are rebuilt from the whole grid. The
  // increment comes first, so the chain starts one level below the cells' own last.
  for (const MipLevel& mip : MipChain(cellTexels_, IconAtlas::kCellsPerRow, IconAtlas::kCellsPerRow, 4))
    glTexSubImage2D(GL_TEXTURE_2D, ++level, 0, 0, mip.width, mip.height, GL_RGBA, GL_UNSIGNED_BYTE, mip.texels.data());
  newIcons_.clear();
}

// The UI programs' uniforms change only with the window's size.
unsigned GlUiPass::ProgramFor(int variant, int width, int height) {
  const GLuint program = programs_.Ui(variant);
  // told_ starts at 0 x 0, so the first call with a real window size also sets the sampler units,
  // which must match BindUiState and the picture binding in Draw.
  if (!program || told_[variant] == std::pair{width, height}) return program;
  told_[variant] = {width, height};
  glUseProgram(program);
  glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(glGetUniformLocation(program, "uIcons"), 0);
  glUniform1i(glGetUniformLocation(program, "uGlyphs"), 1);
  glUniform1i(glGetUniformLocation(program, "uPicture"), 2);
  return program;
}

int GlUiPass::Draw(const UiDrawList& ui, int width, int height, const ViewDrawer& drawView) {
  if (ui.items.empty() && ui.views.empty()) return 0;
  UiScale scale = ComputeUiScale(width, height, ui.referenceResolution, ui.matchWidthOrHeight);
  records_.clear();
  batches_.Clear();
  // Until the plain program is built (in the frames after a page's first), plain quads go
  // through the text's: a first frame of text and plain quads waits for one program alone.
  plainThroughText_ = glyphs_ && glyphs_->Ok() && !programs_.UiReady(UiVariant(0, false, false));
  if (plainThroughText_) solidUv_ = glyphs_->SolidUv();
  for (auto& [key, picture] : pictures_) picture.used = false;
  std::size_t nextView = 0;
  // Adds the views due before an item, moving the cursor only forward, so views must come sorted
  // by beforeItem. With two items, a view at 2 is added by the call after the loop.
  auto noteViewsBefore = [&](std::size_t item) {
    for (; nextView < ui.views.size() && ui.views[nextView].beforeItem <= item; ++nextView)
      batches_.AddView(static_cast<int>(nextView));
  };
  for (std::size_t i = 0; i < ui.items.size(); ++i) {
    noteViewsBefore(i);
    const UiItem& item = ui.items[i];
    if (const auto* quad = std::get_if<UiQuad>(&item)) AppendQuad(*quad, scale);
    else AppendGlyphs(std::get<UiText>(item), scale);
  }
  noteViewsBefore(ui.items.size());
  // Pictures no frame shows any more leave the GPU.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.used) {
      ++it;
      continue;
    }
    // No batch of this frame can name this texture, since PictureFor marks each one it returns as
    // used.
    glDeleteTextures(1, &it->second.texture);
    it = pictures_.erase(it);
  }
  const int count = static_cast<int>(records_.size() / kUiFloats);
  const bool views = drawView && nextView > 0;
  if (count == 0 && !views) return 0;
  if (glyphs_) glyphs_->Upload();
  UploadNewIcons();

  const std::vector<UiBatches::Batch>& batches = batches_.Finish(order_);
  drawn_.resize(records_.size());
  // Slot i receives record order_[i], making each batch one contiguous run. With order 0, 2, 1,
  // floats 44 to 65 land at 22 to 43.
  for (std::size_t i = 0; i < order_.size(); ++i)
    std::copy_n(records_.begin() + static_cast<std::ptrdiff_t>(order_[i]) * kUiFloats, kUiFloats,
                drawn_.begin() + static_cast<std::ptrdiff_t>(i) * kUiFloats);

  BindUiState(width, height);
  // A fresh store each frame, so the driver never waits for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawn_.size() * sizeof(float)), drawn_.data(),
               GL_STREAM_DRAW);
  // One draw per batch of quads that read the same texture the same way; painter's order
  // holds wherever quads overlap, and across the camera views between them.
  int calls = 0;
  for (const UiBatches::Batch& batch : batches) {
    if (batch.view >= 0) {
      if (!drawView) continue;
      const UiCameraView& view = ui.views[static_cast<std::size_t>(batch.view)];
      drawView(view, ToPixels(view.rect, scale));
      // The drawer sets its own GL state, so the viewport, blending, textures and vertex array
      // must be set again before the next batch.
      BindUiState(width, height);
      continue;
    }
    if (batch.count == 0) continue;
    glUseProgram(ProgramFor(static_cast<int>(batch.key & 0xff), width, height));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(batch.key >> 8));
    glActiveTexture(GL_TEXTURE0);
    PointAttributes(batch.first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, batch.count);
    ++calls;
  }
  // Returns the vertex array to its starting offsets. Blending is then switched off, while depth
  // test, culling and scissor test stay off for whoever draws next.
  PointAttributes(0);
  glDisable(GL_BLEND);
  return calls;
}

void GlUiPass::BindUiState(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so an opaque target stays opaque: half-transparent over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, iconTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphs_ ? glyphs_->Texture() : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, and Draw's glBufferData writes to
  // whatever is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

}  // namespace kb
