#include "platform/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GlWindowFixture.h"

namespace kb {
namespace {

// The UI pass's pixels on the GL renderer (named so the virtual display's run takes them in).
class GlRendererUiTest : public GlWindowFixture {
 protected:
  CapturedImage Draw(const RenderFrame& frame) {
    renderer_->BeginFrame();
    renderer_->Draw(frame);
    CapturedImage image = renderer_->CaptureFrame();
    renderer_->EndFrame();
    return image;
  }
};

const std::uint8_t* Pixel(const CapturedImage& image, int x, int y) {
  return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// A translucent rounded panel, drawn in pieces, is every pixel what its rounded-rect coverage
// makes it: an overlap of pieces would blend a pixel twice, a gap leave it black, and a plain
// piece reaching a corner square it off. A square drawn after it over a corner stays on top.
TEST_F(GlRendererUiTest, ARoundedPanelIsItsCornerCoverageAtEveryPixelUnderWhatFollows) {
  RenderFrame frame;
  UiQuad panel;
  panel.rect = {160, 80, 960, 560};  // reference units: a quarter of them in pixels here
  panel.colour = {1, 1, 1, 0.6f};
  panel.cornerRadius = 64;
  UiQuad over;
  over.rect = {120, 40, 80, 80};
  over.colour = {1, 0, 0, 1};
  frame.ui.items = {panel, over};
  const CapturedImage image = Draw(frame);
  ASSERT_EQ(image.width, 320);
  const float x0 = 40, y0 = 20, w = 240, h = 140, r = 16;
  int wrong = 0, corner = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = Pixel(image, x, y);
      if (x >= 30 && x < 50 && y >= 10 && y < 30) {
        wrong += p[0] == 255 && p[1] == 0 && p[2] == 0 ? 0 : 1;
        continue;
      }
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      float coverage = 0.f;
      if (px > 0 && px < w && py > 0 && py < h) {
        const float qx = std::abs(px - 0.5f * w) - (0.5f * w - r), qy = std::abs(py - 0.5f * h) - (0.5f * h - r);
        const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
        coverage = std::clamp(0.5f - d, 0.f, 1.f);
      }
      const float expected = 255.f * 0.6f * coverage;
      if (coverage > 0.f && coverage < 1.f) ++corner;
      for (int c = 0; c < 3; ++c) wrong += std::abs(p[c] - expected) <= 1.5f ? 0 : 1;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(corner, 40) << "the corners fade over pixels";
}

// A page's first frame of plain quads and text waits for one program, the text's, and one
// draw; once the plain program is built the same frame looks no different.
TEST_F(GlRendererUiTest, PlainQuadsGoThroughTheTextProgramUntilTheirOwnIsBuilt) {
  RenderFrame frame;
  UiQuad background;
  background.rect = {0, 0, 1280, 720};
  background.colour = {0.08f, 0.13f, 0.18f, 1};
  UiText title;
  title.text = "KERBSIDE";
  title.rect = {0, 200, 1280, 200};
  title.fontSize = 96;
  title.colour = {1, 0.78f, 0.24f, 1};
  UiQuad bar;
  bar.rect = {340, 500, 600, 40};
  bar.colour = {1, 1, 1, 0.5f};
  frame.ui.items = {background, title, bar};
  const CapturedImage first = Draw(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1);
  for (int i = 0; i < 40; ++i) Draw(frame);  // a program is built after each frame
  const CapturedImage later = Draw(frame);
  EXPECT_GT(renderer_->LastFrameStats().drawCalls, 1) << "the plain quads in their own program by now";
  int differing = 0;
  for (std::size_t i = 0; i < first.rgba.size(); ++i) differing += first.rgba[i] != later.rgba[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kb
