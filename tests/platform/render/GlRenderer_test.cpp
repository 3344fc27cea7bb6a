#include "platform/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "GlWindowFixture.h"

namespace kb {
namespace {

class GlRendererTest : public GlWindowFixture {
 protected:
  static RenderFrame BoxAndText() {
    RenderFrame frame;
    RenderCamera camera;
    camera.position = {0, 1, -6};
    camera.clear = CameraClear::Colour;
    camera.clearColour = Color::Black();
    frame.cameras.push_back(camera);
    frame.light.fog = false;
    frame.meshes.push_back(MeshInstance::Make(PrimitiveKind::Box, {0, 1, 0}, Quaternion::Euler(0, 30, 0),
                                              {2, 2, 2}, {{0.9f, 0.1f, 0.1f, 1}}, 0, true));
    UiText text;
    text.text = "Level 1";
    text.rect = {0, 600, 1280, 120};
    text.fontSize = 90;
    text.colour = {0.2f, 1.f, 0.2f, 1};
    frame.ui.items.push_back(text);
    return frame;
  }

  static StaticBatch FirstBatch() {
    StaticBatch batch;
    batch.id = 1;
    batch.version = 1;
    return batch;
  }
  static constexpr RenderMaterial kRed{{0.9f, 0.1f, 0.1f, 1}};
  // Another look: a box of it is drawn apart from plain neighbours, so counting draws counts it.
  static constexpr RenderMaterial kRedWalls{{0.9f, 0.1f, 0.1f, 1}, SurfaceLook::BuildingWindows};

};

struct Tally {
  int red = 0, green = 0, other = 0;
};

Tally CountPixels(const CapturedImage& image, int fromRow, int toRow) {
  Tally tally;
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (p[0] > 100 && p[1] < 80 && p[2] < 80) ++tally.red;
      else if (p[1] > 100 && p[0] < 120 && p[2] < 120) ++tally.green;
      else if (p[0] + p[1] + p[2] > 30) ++tally.other;
    }
  }
  return tally;
}

TEST_F(GlRendererTest, DrawsTheBoxInTheMiddleAndTheTextAtTheBottom) {
  renderer_->BeginFrame();
  renderer_->Draw(BoxAndText());
  CapturedImage image = renderer_->CaptureFrame();
  renderer_->EndFrame();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 180);
  Tally middle = CountPixels(image, 40, 140);
  Tally bottom = CountPixels(image, 150, 180);
  EXPECT_GT(middle.red, 800) << "the lit box fills the centre of the view";
  EXPECT_GT(bottom.green, 80) << "the text is drawn";
  EXPECT_EQ(CountPixels(image, 0, 20).red, 0) << "nothing above the box";
  // One instanced call for the box, one for its shadow, one for the whole UI.
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3);
}

TEST_F(GlRendererTest, CullDistanceAndMaskHideALayer) {
  RenderFrame frame = BoxAndText();
  frame.ui.items.clear();
  frame.meshes[0].layer = 26;
  frame.cameras[0].layerCullDistances[26] = 3.f;  // the box is ~6 units away
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  EXPECT_EQ(CountPixels(renderer_->CaptureFrame(), 0, 180).red, 0);
  renderer_->EndFrame();

  frame.cameras[0].layerCullDistances[26] = 0.f;
  frame.cameras[0].cullingMask = ~(1u << 26);
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  EXPECT_EQ(CountPixels(renderer_->CaptureFrame(), 0, 180).red, 0);
  renderer_->EndFrame();
}

// A camera view shows the box in the left half, over the green panel drawn before it and under
// the strip drawn after it; the right half keeps the panel.
TEST_F(GlRendererTest, CameraViewDrawsInItsRectBetweenTheCanvasItems) {
  RenderFrame frame;
  frame.light.fog = false;
  // Tall enough to reach the bottom of the view, under the strip.
  frame.meshes.push_back(MeshInstance::Make(PrimitiveKind::Box, {0, 1, 0}, Quaternion::Identity(), {3, 8, 3}, kRed));
  UiQuad panel;
  panel.rect = {0, 0, 1280, 720};
  panel.colour = {0, 1, 0, 1};
  UiQuad strip;
  strip.rect = {0, 600, 1280, 120};
  strip.colour = Color::White();
  frame.ui.items = {panel, strip};
  UiCameraView view;
  view.beforeItem = 1;
  view.rect = {0, 0, 640, 720};
  view.camera.position = {0, 1, -6};
  view.camera.clear = CameraClear::Sky;  // a view never clears its colour: the panel stays behind the box
  frame.ui.views.push_back(view);
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  CapturedImage image = renderer_->CaptureFrame();
  renderer_->EndFrame();
  auto at = [&image](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
  auto red = [&at](int x, int y) { return at(x, y)[0] > 100 && at(x, y)[1] < 80 && at(x, y)[2] < 80; };
  EXPECT_TRUE(red(80, 90)) << "the box in the middle of the view";
  EXPECT_GT(at(5, 5)[1], 200) << "the panel around the box";
  EXPECT_LT(at(5, 5)[0], 80);
  int redOutside = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 160; x < 320; ++x) redOutside += red(x, y) ? 1 : 0;
  EXPECT_EQ(redOutside, 0) << "nothing of the view outside its rect";
  EXPECT_GT(at(80, 175)[2], 200) << "the strip drawn after the view lies over it";
  EXPECT_GT(at(80, 175)[1], 200);
}

TEST_F(GlRendererTest, ViewportCameraDrawsOnlyInItsCorner) {
  RenderFrame frame = BoxAndText();
  frame.ui.items.clear();
  frame.cameras[0].viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  CapturedImage image = renderer_->CaptureFrame();
  renderer_->EndFrame();
  Tally top = CountPixels(image, 0, 90), bottom = CountPixels(image, 90, 180);
  EXPECT_GT(top.red, 200);
  EXPECT_EQ(bottom.red, 0);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A picture split into a red top half and a blue bottom half, drawn over the left half of
// the screen between two plain quads: it shows the right way up, tinted, in painter's order.
TEST_F(GlRendererTest, RunTimePicturesAreDrawnInPaintersOrder) {
  auto picture = std::make_shared<SpritePicture>();
  picture->width = 4;
  picture->height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool top = y < 2;
      picture->rgba.insert(picture->rgba.end(), {std::uint8_t(top ? 255 : 0), 0, std::uint8_t(top ? 0 : 255), 255});
    }
  RenderFrame frame;
  UiQuad under;
  under.rect = {0, 0, 1280, 720};
  under.colour = {0, 1, 0, 1};
  UiQuad shown;
  shown.rect = {0, 0, 640, 720};
  shown.picture = picture;
  UiQuad over;
  over.rect = {0, 600, 1280, 120};
  over.colour = Color::White();
  frame.ui.items = {under, shown, over};
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  CapturedImage image = renderer_->CaptureFrame();
  renderer_->EndFrame();
  auto at = [&image](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
  EXPECT_GT(at(80, 20)[0], 200) << "the picture's top row is at the top";
  EXPECT_GT(at(80, 130)[2], 200) << "and its bottom row lower down";
  EXPECT_GT(at(240, 90)[1], 200) << "the quad beneath shows beside the picture";
  EXPECT_GT(at(80, 175)[1], 200) << "the quad drawn after the picture lies over it";
  EXPECT_GT(at(80, 175)[2], 200);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3) << "the picture breaks the UI into three runs";

  // The same frame again reuses the texture; dropping the picture frees it without fault.
  frame.ui.items = {under};
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A quarter of a clockwise fill from the top, over an icon quad: only the top-right quarter
// shows the fill, and the icon and text beside it keep their own looks.
TEST_F(GlRendererTest, RadialFillShowsOnlyItsShareNextToIconsAndText) {
  RenderFrame frame;
  UiQuad dial;
  dial.rect = {0, 0, 640, 720};
  dial.colour = {1, 0, 0, 1};
  dial.fill = QuadFill::Radial;
  dial.fillAmount = 0.25f;
  UiQuad coin;
  coin.rect = {700, 40, 200, 200};
  coin.icon = UiIcon::Coin;
  UiText label;
  label.text = "III";
  label.rect = {700, 400, 500, 300};
  label.fontSize = 200;
  label.colour = {0, 1, 0, 1};
  frame.ui.items = {dial, coin, label};
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  CapturedImage image = renderer_->CaptureFrame();
  renderer_->EndFrame();
  auto at = [&image](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]; };
  EXPECT_GT(at(120, 40)[0], 200) << "the filled quarter: right of the top";
  EXPECT_LT(at(40, 40)[0], 50) << "left of the top is not yet filled";
  EXPECT_LT(at(120, 140)[0], 50) << "nor the bottom right";
  // Coin: a gold disc in its cell.
  const std::uint8_t* gold = at(200, 35);
  EXPECT_GT(gold[0], 150);
  EXPECT_GT(gold[1], 100);
  EXPECT_LT(gold[2], 120);
  EXPECT_GT(CountPixels(image, 100, 180).green, 20) << "the text is drawn";
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3) << "fill, icon and text each read differently";
}

// Where the green pixels of a picture lie: columns and rows, -1 when there are none.
struct Extent {
  int left = -1, right = -1, top = -1, bottom = -1;
};
Extent GreenExtent(const CapturedImage& image) {
  Extent e;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (p[1] < 100 || p[0] > 120) continue;
      if (e.left < 0 || x < e.left) e.left = x;
      if (x > e.right) e.right = x;
      if (e.top < 0) e.top = y;
      e.bottom = y;
    }
  return e;
}

// A sentence far wider than its box: wrapped it stays within the box's width on several lines,
// and a best-fit word shrinks into a box too small for its size.
TEST_F(GlRendererTest, WrappedAndBestFitTextStaysInsideItsBox) {
  // The window is a quarter of the reference size: the box is pixels 80..180 by 50..125.
  const UiRectArea box{320, 200, 400, 300};
  auto draw = [&](const UiText& text) {
    RenderFrame frame;
    frame.ui.items = {text};
    renderer_->BeginFrame();
    renderer_->Draw(frame);
    CapturedImage image = renderer_->CaptureFrame();
    renderer_->EndFrame();
    return GreenExtent(image);
  };
  UiText sentence;
  sentence.text = "You have to cross 3 Checkpoint before you run out of time.";
  sentence.rect = box;
  sentence.fontSize = 60;
  sentence.colour = {0, 1, 0, 1};
  Extent unwrapped = draw(sentence);
  EXPECT_LT(unwrapped.left, 80) << "a single line spills out of the box";

  sentence.wrap = true;
  Extent wrapped = draw(sentence);
  EXPECT_GE(wrapped.left, 79);
  EXPECT_LE(wrapped.right, 181);
  EXPECT_GE(wrapped.bottom - wrapped.top, 3 * 15) << "on several lines";

  UiText word;
  word.text = "Checkpoint";
  word.rect = box;
  word.fontSize = 200;
  word.colour = {0, 1, 0, 1};
  word.bestFit = true;
  word.minFontSize = 8;
  Extent fitted = draw(word);
  EXPECT_GE(fitted.left, 79);
  EXPECT_LE(fitted.right, 181);
  EXPECT_GT(fitted.right - fitted.left, 60) << "as large as the box allows";
}

// A label growing in is its settled text scaled about the middle of its box.
TEST_F(GlRendererTest, AScaledLabelIsItsSettledTextScaledAboutTheMiddleOfItsBox) {
  auto draw = [&](float scale) {
    UiText label;
    label.text = "PLAY";
    label.rect = {640 - 300 * scale, 360 - 100 * scale, 600 * scale, 200 * scale};  // the drawn, scaled box
    label.fontSize = 160;
    label.scale = scale;
    label.colour = {0, 1, 0, 1};
    RenderFrame frame;
    frame.ui.items = {label};
    renderer_->BeginFrame();
    renderer_->Draw(frame);
    CapturedImage image = renderer_->CaptureFrame();
    renderer_->EndFrame();
    return GreenExtent(image);
  };
  const Extent full = draw(1.f), half = draw(0.5f);
  const float fullWidth = static_cast<float>(full.right - full.left), halfWidth = static_cast<float>(half.right - half.left);
  EXPECT_NEAR(halfWidth, fullWidth / 2, 3.f);
  EXPECT_NEAR(half.bottom - half.top, (full.bottom - full.top) / 2.f, 3.f);
  EXPECT_NEAR((half.left + half.right) / 2.f, (full.left + full.right) / 2.f, 2.f) << "about the same middle";
  EXPECT_NEAR((half.top + half.bottom) / 2.f, (full.top + full.bottom) / 2.f, 2.f);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Scenery goes to the GPU once; each camera draws only the cells it can see, and leaves out
// what lies wholly past the end of the fog, where it would come out as plain fog colour.
TEST_F(GlRendererTest, StaticSceneryOutsideTheViewOrPastTheFogIsNotDrawn) {
  StaticBatch batch = FirstBatch();
  batch.instances = {MeshInstance::Make(PrimitiveKind::Box, {0, 1, 0}, {}, {2, 2, 2}, kRed),
                     MeshInstance::Make(PrimitiveKind::Box, {150, 1, 500}, {}, {40, 40, 40}, kRedWalls),
                     MeshInstance::Make(PrimitiveKind::Box, {0, 1, -200}, {}, {2, 2, 2}, kRed)};  // behind
  RenderFrame frame = BoxAndText();
  frame.meshes.clear();
  frame.ui.items.clear();
  frame.staticBatches = {&batch};
  frame.light.fog = true;
  frame.light.fogEnd = 260.f;
  renderer_->BeginFrame();
  renderer_->Draw(frame);
  EXPECT_GT(CountPixels(renderer_->CaptureFrame(), 40, 140).red, 800);
  renderer_->EndFrame();
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1) << "only the near box's cell";

  frame.light.fog = false;
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 2) << "without fog the far block is drawn too";
}

TEST_F(GlRendererTest, SceneryTooSmallOnAPerspectiveScreenIsLeftOutButAMapShowsIt) {
  StaticBatch batch = FirstBatch();
  // 2 m at 100 m depth is about 3 px on this 180 px tall screen (off to the side, so the near
  // box does not hide it).
  batch.instances = {MeshInstance::Make(PrimitiveKind::Box, {0, 1, 0}, {}, {2, 2, 2}, kRed),
                     MeshInstance::Make(PrimitiveKind::Box, {30, 1, 94}, {}, {2, 2, 2}, kRedWalls)};
  RenderFrame frame = BoxAndText();
  frame.meshes.clear();
  frame.ui.items.clear();
  frame.staticBatches = {&batch};
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1) << "only the near box";

  batch.instances[1] = MeshInstance::Make(PrimitiveKind::Box, {30, 1, 94}, {}, {4, 4, 4}, kRedWalls);
  ++batch.version;
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 2) << "twice the size: big enough to draw";

  batch.instances[1] = MeshInstance::Make(PrimitiveKind::Box, {30, 1, 94}, {}, {2, 2, 2}, kRedWalls);
  ++batch.version;
  frame.cameras[0].orthographic = true;
  frame.cameras[0].orthographicSize = 20.f;
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 2) << "a map leaves nothing out";
}

TEST_F(GlRendererTest, WhatTheNearestBigBoxesHideIsNotDrawn) {
  StaticBatch batch = FirstBatch();
  // A wall across the view, and a box a cell farther on (large enough to be drawn there),
  // straight behind it.
  batch.instances = {MeshInstance::Make(PrimitiveKind::Box, {0, 1, 10}, {}, {10, 20, 1}, kRed),
                     MeshInstance::Make(PrimitiveKind::Box, {0, 1, 100}, {}, {5, 5, 5}, kRedWalls)};
  RenderFrame frame = BoxAndText();
  frame.ui.items.clear();
  frame.staticBatches = {&batch};
  frame.meshes.push_back(MeshInstance::Make(PrimitiveKind::Wedge, {0, 1, 100}, {}, {4, 2, 4}, kRed));
  renderer_->Render(frame);
  // The moving box in front of the wall, its shadow and the wall's cell.
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3);
  frame.cameras[0].mirrored = true;
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3) << "a mirror hides the same";
  frame.cameras[0].mirrored = false;

  batch.instances[1] = MeshInstance::Make(PrimitiveKind::Box, {60, 1, 100}, {}, {5, 5, 5}, kRedWalls);
  ++batch.version;
  frame.meshes.back() = MeshInstance::Make(PrimitiveKind::Wedge, {60, 1, 100}, {}, {4, 2, 4}, kRed);
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 5) << "past the wall's edge both are drawn";

  // A wall on a layer the camera leaves out hides nothing (and is not drawn itself).
  batch.instances[0].layer = 3;
  batch.instances[1] = MeshInstance::Make(PrimitiveKind::Box, {0, 1, 100}, {}, {5, 5, 5}, kRedWalls);
  ++batch.version;
  frame.meshes.back() = MeshInstance::Make(PrimitiveKind::Wedge, {0, 1, 100}, {}, {4, 2, 4}, kRed);
  frame.cameras[0].cullingMask = ~(1u << 3);
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 4);
}

TEST_F(GlRendererTest, NeighbouringCellsOfOneLookAreOneDrawAndALeftOutLayerNone) {
  StaticBatch batch = FirstBatch();
  // Two boxes in cells side by side across the view, both plain.
  batch.instances = {MeshInstance::Make(PrimitiveKind::Box, {-20, 1, 40}, {}, {3, 3, 3}, kRed),
                     MeshInstance::Make(PrimitiveKind::Box, {45, 1, 40}, {}, {3, 3, 3}, kRed)};
  RenderFrame frame = BoxAndText();
  frame.meshes.clear();
  frame.ui.items.clear();
  frame.staticBatches = {&batch};
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1);
  batch.instances[1].material = kRedWalls;
  ++batch.version;
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 2) << "a look of its own is a draw of its own";
  batch.instances[1].layer = 5;
  ++batch.version;
  frame.cameras[0].cullingMask = ~(1u << 5);
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1) << "a layer the camera leaves out costs no draw";
}

TEST_F(GlRendererTest, MovingMeshesOutOfViewAreSkippedAndFarWheelsAreSimpler) {
  RenderFrame frame = BoxAndText();
  frame.ui.items.clear();
  const RenderMaterial dark{{0.1f, 0.1f, 0.1f, 1}};
  auto wheel = [&](float z) {
    return MeshInstance::Make(PrimitiveKind::Cylinder, {0, 0.35f, z}, Quaternion::Euler(0, 0, 90), {0.7f, 0.3f, 0.7f},
                              dark);
  };
  renderer_->Render(frame);
  const int boxAndShadow = renderer_->LastFrameStats().triangles;
  frame.meshes.push_back(wheel(-3));
  renderer_->Render(frame);
  // Box, wheel, the box's shadow.
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3);
  const int nearWheel = renderer_->LastFrameStats().triangles - boxAndShadow;
  EXPECT_GT(nearWheel, 0);

  frame.meshes.push_back(wheel(-30));  // behind the camera
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 3) << "nothing drawn for what is behind";
  EXPECT_EQ(renderer_->LastFrameStats().triangles, boxAndShadow + nearWheel) << "nor sent";

  frame.meshes.push_back(wheel(20));  // about 4 px: a simpler cylinder, a draw of its own
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 4);
  const int farWheel = renderer_->LastFrameStats().triangles - boxAndShadow - nearWheel;
  EXPECT_GT(farWheel, 0);
  EXPECT_LT(farWheel, nearWheel);

  frame.meshes.push_back(wheel(400));  // under a pixel: not drawn at all
  renderer_->Render(frame);
  EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 4);
  EXPECT_EQ(renderer_->LastFrameStats().triangles, boxAndShadow + nearWheel + farWheel);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A sky camera over a ground plane clears only depth: the sky and the ground must fill every
// pixel between them, so nothing of an earlier frame shows through. Off the ground the
// colour is cleared, to the horizon's.
TEST_F(GlRendererTest, SkyAndGroundLeaveNothingOfTheFrameBefore) {
  StaticBatch batch = FirstBatch();
  batch.instances = {MeshInstance::Make(PrimitiveKind::Plane, {0, 0, 0}, {}, {700, 1, 700}, {{0.1f, 0.6f, 0.1f, 1}})};
  RenderFrame frame;
  RenderCamera camera;
  camera.position = {0, 2, -6};
  camera.clear = CameraClear::Sky;
  camera.clearColour = {0.3f, 0.3f, 0.9f, 1};
  camera.skyTopColour = {0.2f, 0.2f, 0.8f, 1};
  frame.cameras.push_back(camera);
  frame.light.fog = false;
  frame.staticBatches = {&batch};
  for (float x : {0.f, 1000.f}) {
    frame.cameras[0].position.x = x;
    RenderFrame withWall = frame;
    withWall.meshes.push_back(
        MeshInstance::Make(PrimitiveKind::Box, {x, 2, 4}, {}, {40, 20, 1}, kRed, 0, false));
    renderer_->Render(withWall);
    renderer_->Render(frame);
    renderer_->BeginFrame();
    renderer_->Draw(frame);
    const CapturedImage image = renderer_->CaptureFrame();
    renderer_->EndFrame();
    EXPECT_EQ(CountPixels(image, 0, 180).red, 0) << (x == 0 ? "over the ground" : "off it");
    const std::uint8_t* top = &image.rgba[(static_cast<std::size_t>(5) * image.width + 160) * 4];
    EXPECT_GT(top[2], 150) << "sky at the top";
  }
}

}  // namespace
}  // namespace kb
