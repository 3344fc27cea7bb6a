/*
 * Runs whole scenes through the engine and checks the frame the render system makes of them. A
 * test loads scene text, the engine takes one step, and the test reads cameras, meshes, light and
 * interface items from lastFrame. Changes made to objects afterwards, or to the scripted pointer,
 * show only once the engine has stepped again. The renderer behind it draws nothing, so the frame
 * itself is what gets compared. Registered sprites live outside the engine, so tests that add one
 * also remove it.
 */
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/scenefile/SceneFiles.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace kb {
namespace {

using test::ExpectNear;

// Googletest builds a new fixture for each test, so the engine, scene and systems start fresh
// every time. The two raw pointers reach into objects handed over to the engine and must not be
// used beyond its life.
class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() {
    auto backend = std::make_unique<ScriptedInput>();
    // Taken before the move below, which leaves the unique_ptr empty; the tests still need the
    // backend to script the pointer.
    script = backend.get();
    engine.AddSystem(std::make_unique<InputSystem>(std::move(backend)));
    engine.AddSystem(std::make_unique<UiSystem>());
    // The 1280 x 720 size is behind the expected interface rects further down: the middle of the
    // screen is (640, 360).
    render = static_cast<RenderSystem*>(
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(1280, 720))));
  }

  // Takes one step after adding the roots, so a test can read the first frame straight away. A
  // failed ASSERT_TRUE returns from Load only, not from the test that called it.
  void Load(const std::string& text) {
    auto pending = PendingSceneFromText(text, "render.json");
    // The budget is large enough for the whole load to finish in a single call.
    ASSERT_TRUE(pending->Advance(1 << 30)) << pending->error();
    for (auto& root : pending->TakeRoots()) engine.scenes().Add(std::move(root));
    engine.Step();
  }

  // The loader's complaint about a faulty scene text.
  std::string LoadError(const std::string& text) {
    auto pending = PendingSceneFromText(text, "bad.json");
    return pending->Advance(1 << 30) ? "" : pending->error();
  }

  // Takes a path with slashes for children, such as "Canvas/Label". Inactive objects are found
  // too, which the test that switches a label back on depends on.
  GameObject* Obj(const std::string& path) { return engine.scenes().active().Find(path); }

  Engine engine;
  ScriptedInput* script = nullptr;
  RenderSystem* render = nullptr;
};

TEST_F(RenderSystemTest, CamerasFromTheSceneAreDrawnInDepthOrderWithTheirSettings) {
  Load(R"({ "objects": [
    { "name": "Minimap", "position": [0, 80, 0], "rotation": [90, 0, 0], "components": [
      { "type": "Camera", "depth": 5, "orthographic": true, "orthographicSize": 40,
        "rect": [0.75, 0.7, 0.22, 0.28], "clearFlags": "Depth" } ] },
    { "name": "Main", "tag": "MainCamera", "position": [1, 2, 3], "components": [
      { "type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 400,
        "layerCullDistances": [0, 0, 30], "clearFlags": "SolidColor", "backgroundColor": "#102030" } ] },
    { "name": "Off", "active": false, "components": [ { "type": "Camera", "depth": -3 } ] }
  ] })");
  // The file lists Minimap (depth 5) before Main, which gives no depth and gets 0, so the order
  // here comes from sorting. Off would sort first with -3 but is inactive and left out.
  const RenderFrame& f = render->lastFrame();
  ASSERT_EQ(f.cameras.size(), 2u);
  const RenderCamera& main = f.cameras[0];
  EXPECT_EQ(main.depth, 0);
  EXPECT_FLOAT_EQ(main.fieldOfView, 50.f);
  EXPECT_FLOAT_EQ(main.nearPlane, 0.5f);
  EXPECT_FLOAT_EQ(main.farPlane, 400.f);
  EXPECT_FLOAT_EQ(main.layerCullDistances[2], 30.f);
  // The scene lists three distances only; layers beyond the list get 0.
  EXPECT_FLOAT_EQ(main.layerCullDistances[3], 0.f);
  EXPECT_EQ(main.clear, CameraClear::Colour);
  ExpectNear(main.position, {1, 2, 3});
  const RenderCamera& minimap = f.cameras[1];
  EXPECT_TRUE(minimap.orthographic);
  EXPECT_EQ(minimap.clear, CameraClear::DepthOnly);
  EXPECT_EQ(minimap.viewport, (ViewportRect{0.75f, 0.7f, 0.22f, 0.28f}));
  // Looking straight down.
  ExpectNear(minimap.rotation * Vector3::Forward(), {0, -1, 0});

  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Main");
  // A whole table assigned at run time replaces the old one on the next frame.
  std::array<float, Camera::kLayerCount> table{};
  // Only layer 24 is set, so layer 2 going from 30 back to 0 shows that the old table is replaced
  // and not merged with the new one.
  table[24] = 200.f;
  Camera::main()->layerCullDistances = table;
  engine.Step();
  EXPECT_FLOAT_EQ(render->lastFrame().cameras[0].layerCullDistances[24], 200.f);
  EXPECT_FLOAT_EQ(render->lastFrame().cameras[0].layerCullDistances[2], 0.f);
}

TEST_F(RenderSystemTest, WithoutATaggedCameraTheLowestDepthIsMainAndNoCameraIsNull) {
  EXPECT_EQ(Camera::main(), nullptr);
  Load(R"({ "objects": [
    { "name": "Top", "components": [ { "type": "Camera", "depth": 2 } ] },
    { "name": "Low", "components": [ { "type": "Camera", "depth": 1 } ] } ] })");
  // Top comes first in the scene, so picking the first camera found would fail here; Low wins with
  // depth 1 against 2.
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Low");
}

TEST_F(RenderSystemTest, FaultyRenderFieldsAreReportedWithTheirPlace) {
  struct Case {
    const char* component;
    const char* expected;
  };
  // Each row pairs a faulty component with a piece of the message it must cause, so the wording
  // around that piece may change freely. The last two rows cover a merged part that names no
  // primitive and one that is itself Merged.
  const Case cases[] = {
      {R"({ "type": "Camera", "layerCullDistances": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,5] })",
       "at most 32"},
      {R"({ "type": "Camera", "layerCullDistances": [10, -1] })", "0 or more"},
      {R"({ "type": "Camera", "rect": [0, 0, 0, 1] })", "positive width"},
      {R"({ "type": "Camera", "rect": [0, 0, 1] })", "[x, y, width, height]"},
      {R"({ "type": "MeshRenderer", "mesh": "Sphere" })", "MeshPrimitive"},
      {R"({ "type": "MeshRenderer", "look": "Marble" })", "SurfaceLook"},
      {R"({ "type": "MeshRenderer", "mesh": "Merged", "parts": [ { "size": [1, 1, 1] } ] })", "primitive"},
      {R"({ "type": "MeshRenderer", "mesh": "Merged", "parts": [ { "primitive": "Merged" } ] })", "single primitive"},
  };
  for (const Case& c : cases) {
    // The component is set into the smallest scene that can hold it, so the complaint can only
    // come from the field under test.
    std::string error = LoadError(std::string(R"({ "objects": [ { "name": "X", "components": [ )") + c.component + " ] } ] }");
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.component << "\n -> " << error;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  }
}

TEST_F(RenderSystemTest, MovingMeshesFollowTheirObjectsAndSizeOnTopOfScale) {
  Load(R"({ "objects": [
    { "name": "Car", "layer": 8, "position": [10, 0, 5], "rotation": [0, 90, 0], "scale": 2, "components": [
      { "type": "MeshRenderer", "mesh": "Box", "size": [1, 0.5, 2], "offset": [0, 0.25, 0],
        "color": "#FF0000", "blobShadow": true } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "MeshRenderer" } ] }
  ] })");
  const RenderFrame& f = render->lastFrame();
  ASSERT_EQ(f.meshes.size(), 1u);
  const MeshInstance& car = f.meshes[0];
  EXPECT_EQ(car.kind, PrimitiveKind::Box);
  EXPECT_EQ(car.layer, 8);
  EXPECT_TRUE(car.castsBlobShadow);
  EXPECT_EQ(car.material.colour, (Color{1, 0, 0, 1}));
  // The offset is scaled with the object: 0.25 * 2 lifts the box to y 0.5. Its size multiplies the
  // scale in the same way, so (1, 0.5, 2) becomes (2, 1, 4).
  ExpectNear(car.world.Translation(), {10, 0.5f, 5});
  ExpectNear(car.world.AxisScale(), {2, 1, 4});
  EXPECT_TRUE(f.staticBatches.empty());

  Obj("Car")->transform().SetLocalPosition({0, 0, 0});
  engine.Step();
  // Only the object was moved to the origin; the scaled offset of 0.5 is applied again on top.
  ExpectNear(render->lastFrame().meshes[0].world.Translation(), {0, 0.5f, 0});
}

TEST_F(RenderSystemTest, StaticSceneryIsOneBatchRebuiltOnlyWhenItChanges) {
  Load(R"({ "objects": [
    { "name": "Block", "position": [0, 0, 20], "components": [
      { "type": "MeshRenderer", "mesh": "Merged", "static": true, "color": "#FFFFFF", "parts": [
        { "primitive": "Box", "position": [0, 5, 0], "size": [8, 10, 8], "look": "BuildingWindows" },
        { "primitive": "wedge", "position": [0, 11, 0], "size": [8, 2, 8], "color": "#804020" } ] } ] },
    { "name": "Road", "components": [ { "type": "MeshRenderer", "mesh": "Plane", "static": true,
        "size": [8, 1, 200], "look": "Asphalt" } ] },
    { "name": "Car", "components": [ { "type": "MeshRenderer" } ] }
  ] })");
  // The reference is kept for the whole test, since the system updates this same batch in place
  // and raises its version when it rebuilds it. The three instances are the two parts of Block and
  // the Road; the Car is not static and goes to the frame's meshes.
  const StaticBatch& batch = render->staticBatch();
  ASSERT_EQ(batch.instances.size(), 3u);
  EXPECT_EQ(render->lastFrame().meshes.size(), 1u);
  ASSERT_EQ(render->lastFrame().staticBatches.size(), 1u);
  EXPECT_EQ(batch.instances[0].material.look, SurfaceLook::BuildingWindows);
  // The part's own (0, 5, 0) is added to the object's (0, 0, 20).
  ExpectNear(batch.instances[0].world.Translation(), {0, 5, 20});
  EXPECT_EQ(batch.instances[1].kind, PrimitiveKind::Wedge);
  EXPECT_NEAR(batch.instances[1].material.colour.r, 128.f / 255.f, 1e-3f);
  EXPECT_FALSE(batch.instances[0].castsBlobShadow) << "no blob shadow was asked for";

  // Untouched scenery is not re-uploaded frame after frame.
  const std::uint64_t version = batch.version;
  engine.Step();
  engine.Step();
  EXPECT_EQ(batch.version, version);

  // Hiding a static object counts as a change: the batch is rebuilt with the two Block parts
  // alone.
  Obj("Road")->SetActive(false);
  engine.Step();
  EXPECT_GT(batch.version, version);
  EXPECT_EQ(batch.instances.size(), 2u);

  const std::uint64_t beforeDestroy = batch.version;
  // Nothing in the scene differs this time. Marking the renderer dirty is enough to force a
  // rebuild and a higher version.
  Obj("Block")->GetComponent<MeshRenderer>()->MarkStaticDirty();
  engine.Step();
  EXPECT_GT(batch.version, beforeDestroy);
}

TEST_F(RenderSystemTest, AMergedCarCastsOneBlobShadowUnderItsWidestPart) {
  Load(R"({ "objects": [
    { "name": "Car", "components": [ { "type": "MeshRenderer", "mesh": "Merged", "blobShadow": true, "parts": [
      { "primitive": "Cylinder", "position": [-0.8, 0.3, 1.3], "size": [0.6, 0.3, 0.6] },
      { "primitive": "Box", "position": [0, 0.6, 0], "size": [1.8, 0.6, 4] },
      { "primitive": "Box", "position": [0, 1.1, 0], "size": [1.6, 0.5, 2] } ] } ] } ] })");
  const auto& meshes = render->lastFrame().meshes;
  // Each part becomes an instance of its own, in the order listed. If all of them cast, the
  // shadows would overlap, so only the body does: its footprint of 1.8 x 4 beats the wheel's 0.6 x
  // 0.6 and the cabin's 1.6 x 2.
  ASSERT_EQ(meshes.size(), 3u);
  EXPECT_FALSE(meshes[0].castsBlobShadow);
  EXPECT_TRUE(meshes[1].castsBlobShadow);
  EXPECT_FALSE(meshes[2].castsBlobShadow);
}

TEST_F(RenderSystemTest, TheSunTravelsAlongItsObjectsForwardAxis) {
  Load(R"({ "objects": [
    { "name": "Sun", "rotation": [90, 0, 0], "components": [
      { "type": "Light", "intensity": 0.5, "color": "#FFFFFF", "fogStartDistance": 100, "fogEndDistance": 50 } ] }
  ] })");
  const RenderLight& light = render->lastFrame().light;
  // A turn of 90 about x points the forward axis straight down, which is the way the light
  // travels, not the way towards the sun.
  ExpectNear(light.direction, {0, -1, 0});
  // Intensity is already multiplied into the colour: white at 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(light.colour.r, 0.5f);
  EXPECT_FALSE(light.fog) << "a fog that ends before it starts is no fog";
}

TEST_F(RenderSystemTest, CanvasWidgetsAreDrawnInHierarchyOrderWithTopLeftRects) {
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Bar", "rect": { "anchor": "bottom-left", "pivot": [0, 0], "size": [200, 20], "pos": [10, 30] },
        "components": [ { "type": "Image", "color": "#3BA0FF", "fillMethod": "Horizontal", "fillAmount": 0.25 } ] },
      { "name": "Coin", "rect": { "size": [64, 64] }, "components": [ { "type": "Image", "sprite": "coin" } ] },
      { "name": "Off", "active": false, "components": [ { "type": "Image" } ] },
      { "name": "Label", "rect": { "size": [300, 40] }, "components": [
        { "type": "Text", "text": "Loading", "fontSize": 30, "color": "#FFFFFF80", "wrap": true, "bestFit": true,
          "minFontSize": 12 } ] }
    ] },
    { "name": "Overlay", "components": [ { "type": "Canvas", "sortingOrder": -1 } ], "children": [
      { "name": "Under", "components": [ { "type": "Image" } ] } ] }
  ] })");
  const auto& items = render->lastFrame().ui.items;
  // Four of the five widgets: Under from the canvas with order -1, then Bar, Coin and Label. Off
  // is inactive and takes no place.
  ASSERT_EQ(items.size(), 4u);
  // The canvas of lower sorting order draws first (beneath).
  ASSERT_TRUE(std::holds_alternative<UiQuad>(items[0]));
  const auto& bar = std::get<UiQuad>(items[1]);
  // Scene positions count upwards from the bottom here, while drawn rects count down from the top:
  // the bar's top edge is at 720 - 30 - 20 = 670.
  EXPECT_EQ(bar.rect, (UiRectArea{10, 720 - 30 - 20, 200, 20}));
  EXPECT_EQ(bar.fill, QuadFill::Horizontal);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
  EXPECT_EQ(std::get<UiQuad>(items[2]).icon, UiIcon::Coin);
  const auto& label = std::get<UiText>(items[3]);
  EXPECT_EQ(label.text, "Loading");
  EXPECT_FLOAT_EQ(label.fontSize, 30.f);
  // The last two hex digits of the colour are its alpha: 80 is 128 of 255, about 0.5.
  EXPECT_NEAR(label.opacity, 128.f / 255.f, 1e-3f);
  EXPECT_TRUE(label.wrap);
  EXPECT_TRUE(label.bestFit);
  EXPECT_FLOAT_EQ(label.minFontSize, 12.f);
}

// A popup's model view: its view-only camera is no camera of the window (nor the main one), and
// shows in the view's rect at the view's place in the painter's order while the camera is shown.
TEST_F(RenderSystemTest, ACameraViewShowsItsViewOnlyCameraInItsRect) {
  Load(R"({ "objects": [
    { "name": "Street", "components": [ { "type": "Camera" } ] },
    { "name": "Stage", "position": [0, -2000, 0], "children": [
      { "name": "ModelCamera", "position": [0, 1, -6], "components": [ { "type": "Camera", "viewOnly": true, "depth": -9 } ] } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Frame", "rect": { "size": [400, 300], "pos": [100, 0] },
        "components": [ { "type": "Image" }, { "type": "CameraView", "camera": "Stage/ModelCamera" } ],
        "children": [ { "name": "Caption", "rect": { "size": [300, 40] }, "components": [ { "type": "Text", "text": "Roof box" } ] } ] }
    ] }
  ] })");
  const RenderFrame& frame = render->lastFrame();
  // Only Street is left. The model camera would win as main with its depth of -9 if viewOnly did
  // not keep it out.
  ASSERT_EQ(frame.cameras.size(), 1u);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Street");
  ASSERT_EQ(frame.ui.views.size(), 1u);
  const UiCameraView& view = frame.ui.views[0];
  // beforeItem is an index into the items: Frame's image is 0 and the caption 1, so the view is
  // painted between them.
  EXPECT_EQ(view.beforeItem, 1u) << "over the frame's own image, under its caption";
  // The centre is at 640 + 100 = 740 across and 360 down; taking off half of 400 x 300 gives (540,
  // 210).
  EXPECT_EQ(view.rect, (UiRectArea{540, 210, 400, 300})) << "centred, 100 to the right";
  ExpectNear(view.camera.position, {0, -1999, -6});

  // It is the camera that is switched off, not the widget showing it, and the view still has to
  // go.
  Obj("Stage/ModelCamera")->SetActive(false);
  engine.Step();
  EXPECT_TRUE(render->lastFrame().ui.views.empty()) << "a hidden camera shows nothing";
}

TEST_F(RenderSystemTest, WidgetsWhollyOffTheScreenAreLeftOut) {
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Strip", "rect": { "size": [0, 100] }, "children": [
        { "name": "Here", "rect": { "size": [200, 100] }, "components": [ { "type": "Image" } ] },
        { "name": "Edge", "rect": { "size": [200, 100], "pos": [700, 0] }, "components": [ { "type": "Image" } ] },
        { "name": "Away", "rect": { "size": [200, 100], "pos": [900, 0] }, "components": [ { "type": "Image" } ] },
        { "name": "AwayText", "rect": { "size": [200, 100], "pos": [-1200, 0] }, "components": [
          { "type": "Text", "text": "far" } ] },
        { "name": "NearText", "rect": { "size": [200, 100], "pos": [-800, 0] }, "components": [
          { "type": "Text", "text": "spills in" } ] } ] } ] } ] })");
  const auto& items = render->lastFrame().ui.items;
  // Strip has no width, yet its children are judged by their own rects. Away begins at 640 + 900 -
  // 100 = 1440, past the right edge at 1280, and is dropped. NearText ends 60 px left of the
  // screen and is kept for its margin, while AwayText ends 460 px left of it and is not.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::get<UiQuad>(items[0]).rect.x, 540.f);
  EXPECT_EQ(std::get<UiQuad>(items[1]).rect.x, 1240.f) << "partly on the screen";
  EXPECT_EQ(std::get<UiText>(items[2]).text, "spills in") << "text keeps a margin of its own size";
}

TEST_F(RenderSystemTest, AScaledLabelKeepsItsSettledSizeAndCarriesItsScale) {
  // A page growing in scales its labels every frame; the glyphs stay those of the settled size.
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Part", "rect": { "size": [400, 100] }, "scale": [0.5, 0.5, 1], "children": [
        { "name": "Label", "rect": { "size": [300, 40] }, "components": [
          { "type": "Text", "text": "Play", "fontSize": 40, "bestFit": true, "minFontSize": 20 } ] } ] },
      { "name": "Flat", "rect": { "size": [300, 40] }, "scale": [1, 0, 1], "components": [
          { "type": "Text", "text": "Gone", "fontSize": 40 } ] } ] } ] })");
  const auto& items = render->lastFrame().ui.items;
  // Flat has a y scale of 0, so only the label inside Part remains.
  ASSERT_EQ(items.size(), 1u) << "a label scaled to nothing is not drawn";
  const auto& label = std::get<UiText>(items[0]);
  // The size stays at 40 and the 0.5 travels in its own field, while the rect below is already
  // scaled: 300 * 0.5 = 150. Scaling the font size as well would shrink the text twice.
  EXPECT_FLOAT_EQ(label.fontSize, 40.f);
  EXPECT_FLOAT_EQ(label.minFontSize, 20.f);
  EXPECT_FLOAT_EQ(label.scale, 0.5f);
  EXPECT_FLOAT_EQ(label.rect.width, 150.f) << "the rect is the one drawn, scaled";
}

TEST_F(RenderSystemTest, AHeldButtonShowsPressed) {
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Go", "rect": { "size": [200, 100] }, "components": [
        { "type": "Image", "color": "#FFFFFF" }, { "type": "Button" } ] } ] } ] })");
  // Asks for the frame anew on each call, so it sees the state after the latest step.
  auto colourOfGo = [this] { return std::get<UiQuad>(render->lastFrame().ui.items.at(0)).colour.r; };
  EXPECT_FLOAT_EQ(colourOfGo(), 1.f);
  // The middle of the screen, which is also the middle of the button. The press takes effect in
  // the step that follows.
  script->SetPointer({640, 360}, true);
  engine.Step();
  // Any clear darkening will do, so the exact pressed tint can be changed without touching this
  // test.
  EXPECT_LT(colourOfGo(), 0.9f);
  script->SetPointer({640, 360}, false);
  engine.Step();
  EXPECT_FLOAT_EQ(colourOfGo(), 1.f);
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST_F(RenderSystemTest, AnImageShowsAPictureThatArrivedUnderItsSpriteName) {
  // Four bytes a pixel, so 2 x 2 pixels need 16.
  Sprites::Register("promo_banner", std::vector<std::uint8_t>(2 * 2 * 4, 255), 2, 2);
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Promo", "rect": { "size": [300, 100] }, "components": [ { "type": "Image", "sprite": "promo_banner" } ] },
      { "name": "Missing", "rect": { "size": [300, 100] }, "components": [ { "type": "Image", "sprite": "not_yet" } ] },
      { "name": "Star", "rect": { "size": [30, 30] }, "components": [ { "type": "Image", "sprite": "star" } ] } ] } ] })");
  const auto& items = render->lastFrame().ui.items;
  ASSERT_EQ(items.size(), 3u);
  ASSERT_NE(std::get<UiQuad>(items[0]).picture, nullptr);
  EXPECT_EQ(std::get<UiQuad>(items[0]).picture->width, 2);
  EXPECT_EQ(std::get<UiQuad>(items[1]).picture, nullptr) << "a picture not downloaded yet draws as a plain panel";
  // A built-in icon name fills the icon and leaves the picture null, so a quad shows one or the
  // other.
  EXPECT_EQ(std::get<UiQuad>(items[2]).icon, UiIcon::Star);
  EXPECT_EQ(std::get<UiQuad>(items[2]).picture, nullptr);
  // Once the sprite is gone, the next frame must not hold on to its picture; the quad itself
  // stays.
  Sprites::Remove("promo_banner");
  engine.Step();
  EXPECT_EQ(std::get<UiQuad>(render->lastFrame().ui.items[0]).picture, nullptr);
}

TEST_F(RenderSystemTest, AnImageThatKeepsItsAspectShrinksAboutItsCentreToItsPicture) {
  Sprites::Register("wide_promo", std::vector<std::uint8_t>(4 * 2 * 4, 255), 4, 2);
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Square", "rect": { "size": [200, 200] },
        "components": [ { "type": "Image", "sprite": "wide_promo", "preserveAspect": true } ] },
      { "name": "Wide", "rect": { "size": [300, 100] },
        "components": [ { "type": "Image", "sprite": "wide_promo", "preserveAspect": true } ] },
      { "name": "Stretched", "rect": { "size": [200, 200] }, "components": [ { "type": "Image", "sprite": "wide_promo" } ] },
      { "name": "Icon", "rect": { "size": [100, 40] },
        "components": [ { "type": "Image", "sprite": "coin", "preserveAspect": true } ] },
      { "name": "Panel", "rect": { "size": [100, 40] }, "components": [ { "type": "Image", "preserveAspect": true } ] }
    ] } ] })");
  const auto& items = render->lastFrame().ui.items;
  ASSERT_EQ(items.size(), 5u);
  // The picture is twice as wide as tall. The 200 x 200 square keeps its width and halves its
  // height, moving its top from 260 to 310; the 300 x 100 one keeps its height and narrows to 200,
  // so both end up the same. Stretched does not ask for the aspect, and Icon and Panel have no
  // picture to take one from, so these three keep their full rects.
  const UiRectArea expected[] = {{540, 310, 200, 100}, {540, 310, 200, 100}, {540, 260, 200, 200},
                                 {590, 340, 100, 40}, {590, 340, 100, 40}};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(std::get<UiQuad>(items[i]).rect, expected[i]) << i;
  Sprites::Remove("wide_promo");
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The kept draw list: the same places are filled again frame after frame, so it must follow
// what comes, goes and changes kind.
TEST_F(RenderSystemTest, TheKeptFrameFollowsWidgetsThatComeGoAndChange) {
  Load(R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Panel", "rect": { "size": [200, 100] }, "components": [ { "type": "Image" } ] },
      { "name": "Label", "rect": { "size": [300, 40] }, "components": [
        { "type": "Text", "text": "Time left: 90 seconds", "fontSize": 30 } ] },
      { "name": "Coin", "rect": { "size": [64, 64] }, "components": [ { "type": "Image", "sprite": "coin" } ] }
    ] } ] })");
  // Writes the list as one letter per item, T for text and Q for a quad, so order, count and kind
  // are compared at once.
  auto kinds = [this] {
    std::string out;
    for (const UiItem& item : render->lastFrame().ui.items) out += std::holds_alternative<UiText>(item) ? 'T' : 'Q';
    return out;
  };
  EXPECT_EQ(kinds(), "QTQ");
  Obj("Canvas/Label")->SetActive(false);
  engine.Step();
  // The second place held text a step ago and now has to hold the coin's quad.
  EXPECT_EQ(kinds(), "QQ");
  EXPECT_EQ(std::get<UiQuad>(render->lastFrame().ui.items[1]).icon, UiIcon::Coin);

  Obj("Canvas/Label")->SetActive(true);
  Obj("Canvas/Label")->GetComponent<Text>()->text = "Time left: 89 seconds";
  Obj("Canvas/Panel")->SetActive(false);
  engine.Step();
  // Both places change kind this time: the first goes from quad to text and must carry the new
  // wording, the second takes the coin.
  EXPECT_EQ(kinds(), "TQ");
  EXPECT_EQ(std::get<UiText>(render->lastFrame().ui.items[0]).text, "Time left: 89 seconds");
  EXPECT_EQ(std::get<UiQuad>(render->lastFrame().ui.items[1]).icon, UiIcon::Coin);
}

TEST_F(RenderSystemTest, ARendererThatDrawsNothingIsGivenNoFrameButAReaderGetsOne) {
  Load(R"({ "objects": [
    { "name": "Main", "components": [ { "type": "Camera" } ] },
    { "name": "Car", "components": [ { "type": "MeshRenderer" } ] } ] })");
  engine.Step();
  // Two steps have run by now, one inside Load, and no test code has read a frame yet. One mesh is
  // in the scene, so a frame passed on would have counted 1.
  EXPECT_EQ(render->renderer().LastFrameStats().meshInstances, 0) << "nothing was handed to the null renderer";
  GameObject* car = Obj("Car");
  car->transform().SetPosition({0, 0, 7});
  engine.Step();
  const RenderFrame& frame = render->lastFrame();
  ASSERT_EQ(frame.cameras.size(), 1u);
  ASSERT_EQ(frame.meshes.size(), 1u);
  ExpectNear(frame.meshes[0].world.Translation(), {0, 0, 7});
  car->SetActive(false);
  // The car is already inactive, but no step has run since, so the reader still gets the frame as
  // it was. The change appears after the step below.
  EXPECT_EQ(render->lastFrame().meshes.size(), 1u) << "read again before the next frame: the same frame";
  engine.Step();
  EXPECT_TRUE(render->lastFrame().meshes.empty());
}

}  // namespace
}  // namespace kb
