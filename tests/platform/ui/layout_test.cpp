/*
 * Checks where UI elements end up, by building them under a canvas and comparing the rectangles
 * they report with values worked out by hand. The fixture puts one canvas into a running engine;
 * the tests hang elements below it, set anchors, pivot, size and position, and read the result
 * back in canvas units. Other tests change the screen size through the input system, or build the
 * same elements from scene text and read their fields back. Coordinates start at the lower-left
 * corner and y grows upward, on a canvas of 1280 by 720 unless the screen size is changed.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

// Compares each side with a small tolerance, since layout is float arithmetic. The label names the
// case, because most callers loop over a table and the failing line alone would not tell which row
// broke.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// The scene owns the canvas object; the fixture keeps a plain pointer that is good as long as the
// engine's scene holds it.
class LayoutTest : public test::UiFixture {
 protected:
  LayoutTest() {
    auto root = std::make_unique<GameObject>("Canvas");
    root->AddComponent<Canvas>();
    canvas = engine.scenes().Add(std::move(root));
  }
  // Puts the object into the scene under its parent first and adds the RectTransform afterwards.
  // The returned pointer belongs to the new object, so the caller must not delete it.
  RectTransform* AddElement(GameObject* parent, const char* name) {
    auto* g = engine.scenes().Add(std::make_unique<GameObject>(name), parent);
    return g->AddComponent<RectTransform>();
  }
  GameObject* canvas = nullptr;
};

// The size is the span between the anchors plus sizeDelta, and the position places the pivot
// relative to the anchors. For "center" with pivot {1, 1}, size {200, 100} and position {10, -20},
// the pivot lands at 650, 340, so the lower-left corner is 450, 240. For "stretch" with size {-40,
// -20} the span of 1280 by 720 shrinks to 1240 by 700, which leaves 20 and 10 on the sides.
TEST_F(LayoutTest, AnchorsPivotAndSizePlaceAnElementInTheCanvas) {
  struct Case {
    const char* preset;
    Vector2 pivot, size, pos;
    Rect expected;
  } cases[] = {
      {"center", {0.5f, 0.5f}, {200, 100}, {0, 0}, {540, 310, 200, 100}},
      {"center", {0, 0}, {200, 100}, {0, 0}, {640, 360, 200, 100}},
      {"center", {1, 1}, {200, 100}, {10, -20}, {450, 240, 200, 100}},
      {"top", {0.5f, 1}, {300, 60}, {0, -10}, {490, 650, 300, 60}},
      {"bottom", {0.5f, 0.5f}, {100, 40}, {0, 120}, {590, 100, 100, 40}},
      {"left", {0, 0.5f}, {80, 80}, {20, 0}, {20, 320, 80, 80}},
      {"right", {1, 0.5f}, {80, 80}, {-20, 0}, {1180, 320, 80, 80}},
      {"top-left", {0, 1}, {50, 50}, {0, 0}, {0, 670, 50, 50}},
      {"top-right", {1, 1}, {50, 50}, {0, 0}, {1230, 670, 50, 50}},
      {"bottom-left", {0, 0}, {50, 50}, {5, 5}, {5, 5, 50, 50}},
      {"bottom-right", {1, 0}, {50, 50}, {0, 0}, {1230, 0, 50, 50}},
      {"stretch", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
      {"stretch", {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}},
      {"bottom-stretch", {0.5f, 0.5f}, {0, 24}, {0, 80}, {0, 68, 1280, 24}},
      {"top-stretch", {0.5f, 1}, {0, 90}, {0, 0}, {0, 630, 1280, 90}},
      {"left-stretch", {0, 0.5f}, {120, 0}, {0, 0}, {0, 0, 120, 720}},
      {"right-stretch", {1, 0.5f}, {120, 0}, {0, 0}, {1160, 0, 120, 720}},
      {"middle-stretch", {0.5f, 0.5f}, {0, 100}, {0, 0}, {0, 310, 1280, 100}},
      {"center-stretch", {0.5f, 0.5f}, {100, 0}, {0, 0}, {590, 0, 100, 720}},
  };
  // Every row adds another child to the same canvas. Siblings do not influence each other's
  // rectangles, so the elements of earlier rows can stay.
  for (auto& c : cases) {
    RectTransform* rt = AddElement(canvas, c.preset);
    rt->SetAnchorPreset(c.preset);
    rt->pivot = c.pivot;
    rt->sizeDelta = c.size;
    rt->SetAnchoredPosition(c.pos);
    ExpectRect(rt->CanvasRect(), c.expected, c.preset);
  }
}

TEST_F(LayoutTest, NestedRectsAndObjectsWithoutRectTransform) {
  // With anchors and pivot all at the lower-left corner the position is simply that corner: the
  // panel covers {100, 50, 400, 200}.
  RectTransform* panel = AddElement(canvas, "Panel");
  panel->anchorMin = panel->anchorMax = {0, 0};
  panel->pivot = {0, 0};
  panel->sizeDelta = {400, 200};
  panel->SetAnchoredPosition({100, 50});
  RectTransform* fill = AddElement(panel->gameObject(), "Fill");
  // The anchors span half the panel's width and its full height, 200 by 200. A sizeDelta of -10
  // takes 10 off each dimension, and the pivot, left at its centre default, shares that as 5 per
  // side: 100 + 5 and 50 + 5.
  fill->anchorMin = {0, 0};
  fill->anchorMax = {0.5f, 1};
  fill->sizeDelta = {-10, -10};
  ExpectRect(fill->CanvasRect(), {105, 55, 190, 190}, "left half, inset 5");

  // A plain grouping object spans its parent, moved by its local position.
  GameObject* group = engine.scenes().Add(std::make_unique<GameObject>("Group"), panel->gameObject());
  group->transform().SetLocalPosition({30, 0, 0});
  // The group's top-right corner is at 130 + 400 and 50 + 200, so a 20 by 20 element hung there by
  // its own top-right pivot starts at 510, 230. Without the group's offset it would start at 480.
  RectTransform* corner = AddElement(group, "Corner");
  corner->SetAnchorPreset("top-right");
  corner->pivot = {1, 1};
  corner->sizeDelta = {20, 20};
  ExpectRect(RectTransform::CanvasRectOf(*group), {130, 50, 400, 200}, "group");
  ExpectRect(corner->CanvasRect(), {510, 230, 20, 20}, "corner of the moved group");
}

// Scaling works about each element's pivot and goes up through the parents. The popup's pivot is
// at 640, 360 and the button's centre lies 200 to the right of it. At popup scale 0.5 that
// distance becomes 100 and the size 100 by 50, giving a centre of 740, 360 and a corner of 690,
// 335.
TEST_F(LayoutTest, ScaledRectIncludesTheScalesOfTheElementAndItsParents) {
  RectTransform* popup = AddElement(canvas, "Popup");
  popup->SetAnchorPreset("stretch");
  popup->sizeDelta = {0, 0};
  RectTransform* button = AddElement(popup->gameObject(), "Button");
  button->sizeDelta = {200, 100};
  button->SetAnchoredPosition({200, 0});

  struct Case {
    Vector3 popupScale, buttonScale;
    Rect expected;
  } cases[] = {
      {{1, 1, 1}, {1, 1, 1}, {740, 310, 200, 100}},
      {{1, 1, 1}, {0.5f, 0.5f, 1}, {790, 335, 100, 50}},   // about its own centre
      {{0.5f, 0.5f, 1}, {1, 1, 1}, {690, 335, 100, 50}},   // about the popup's centre
      {{0.5f, 0.5f, 1}, {2, 2, 1}, {640, 310, 200, 100}},
      {{0, 0, 1}, {1, 1, 1}, {640, 360, 0, 0}},
      {{-1, 1, 1}, {1, 1, 1}, {340, 310, 200, 100}},       // mirrored, still a proper rect
  };
  for (auto& c : cases) {
    popup->transform().SetLocalScale(c.popupScale);
    button->transform().SetLocalScale(c.buttonScale);
    ExpectRect(button->ScaledCanvasRect(), c.expected,
               "popup " + FieldTraits<Vector3>::Text(c.popupScale) + " button " + FieldTraits<Vector3>::Text(c.buttonScale));
    // The plain rectangle ignores scale, so it must stay the same in every row.
    ExpectRect(button->CanvasRect(), {740, 310, 200, 100}, "unscaled");
  }
}

// The canvas keeps a height of 720 and takes its width from the screen's shape: 1080 / 720 gives a
// scale of 1.5, and 2400 / 1.5 gives a width of 1600.
TEST_F(LayoutTest, CanvasMatchesTheScreenHeight) {
  struct Case {
    Vector2 screen;
    float scale;
    Vector2 canvasSize;
  } cases[] = {
      {{1280, 720}, 1, {1280, 720}},
      {{1920, 1080}, 1.5f, {1280, 720}},
      {{2400, 1080}, 1.5f, {1600, 720}},
  };
  // Made once and not touched again in the loop, so its new place can come only from the changed
  // screen size.
  RectTransform* topRight = AddElement(canvas, "TopRight");
  topRight->SetAnchorPreset("top-right");
  topRight->pivot = {1, 1};
  topRight->sizeDelta = {100, 50};
  for (auto& c : cases) {
    std::string label = FieldTraits<Vector2>::Text(c.screen);
    // The canvas methods below are handed the screen size, whereas the element's rectangle takes
    // it from the engine, so the input system has to be told first.
    input->SetScreenSize(c.screen);
    const Canvas* cv = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(cv->ScaleFactor(c.screen), c.scale) << label;
    EXPECT_EQ(cv->CanvasSize(c.screen), c.canvasSize) << label;
    EXPECT_EQ(cv->ScreenToCanvas(c.screen, c.screen), c.canvasSize) << label;
    EXPECT_EQ(cv->CanvasToScreen(c.canvasSize, c.screen), c.screen) << label;
    // Wider screens show more canvas: a top-right element follows the right edge.
    ExpectRect(topRight->CanvasRect(), {c.canvasSize.x - 100, 670, 100, 50}, label);
  }
}

TEST_F(LayoutTest, SceneFileRectShorthandAndWidgetFields) {
  Load(R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
      {"name": "Bar", "rect": {"anchor": "bottom-stretch", "size": [0, 24], "pos": [0, 80]},
       "components": [{"type": "Image", "color": "#3BA0FF", "fillMethod": "Horizontal", "fillAmount": 0.5,
                       "cornerRadius": 6, "raycastTarget": false, "preserveAspect": true, "sprite": "panel"}]},
      {"name": "Label", "rect": {"anchor": "top-left", "pivot": [0, 1], "sizeDelta": [300, 40]},
       "components": [{"type": "Text", "text": "Loading", "fontSize": 32, "color": "#FFFFFF80",
                       "alignment": "UpperLeft", "bold": true}]},
      {"name": "Hidden", "active": false, "rect": {"anchor": "right-stretch", "size": [50, 0]}},
      {"name": "Ok", "rect": {"anchorMin": [0.25, 0.25], "anchorMax": [0.75, 0.75], "size": [0, 0]},
       "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}
    ]}]})");
  EXPECT_EQ(Obj("Hud")->GetComponent<Canvas>()->sortingOrder, 2);
  // The file gives no pivot for the bar and the preset leaves it at the centre, so the bar's
  // middle is at 80 and its lower edge at 80 - 12 = 68.
  ExpectRect(Obj("Hud/Bar")->GetComponent<RectTransform>()->CanvasRect(), {0, 68, 1280, 24}, "bar");
  ExpectRect(Obj("Hud/Label")->GetComponent<RectTransform>()->CanvasRect(), {0, 680, 300, 40}, "label");
  ExpectRect(Obj("Hud/Ok")->GetComponent<RectTransform>()->CanvasRect(), {320, 180, 640, 360}, "ok");
  // Not woken yet, the preset still places it.
  ExpectRect(RectTransform::CanvasRectOf(*Obj("Hud/Hidden")), {1255, 0, 50, 720}, "inactive");

  const Image* bar = Obj("Hud/Bar")->GetComponent<Image>();
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  // Compared as hex text, so that float rounding of the channels does not matter.
  EXPECT_EQ(bar->color.ToHex(), Color(0x3B / 255.f, 0xA0 / 255.f, 1).ToHex());
  EXPECT_FALSE(bar->raycastTarget);
  EXPECT_TRUE(bar->preserveAspect);
  EXPECT_EQ(bar->sprite, "panel");
  EXPECT_EQ(bar->DisplayValue(), "0.5");
  // Reading through the registry checks the text form of a field: an enum comes back as its name
  // and a number without trailing zeros.
  const ComponentType* imageType = Registry::Get().Find("Image");
  ASSERT_NE(imageType, nullptr);
  EXPECT_EQ(imageType->FindField("fillMethod")->text(*bar), "Horizontal");
  EXPECT_EQ(imageType->FindField("cornerRadius")->text(*bar), "6");

  const Text* label = Obj("Hud/Label")->GetComponent<Text>();
  EXPECT_EQ(label->DisplayValue(), "Loading");
  EXPECT_EQ(label->fontSize, 32);
  EXPECT_EQ(label->alignment, TextAlign::UpperLeft);
  EXPECT_TRUE(label->bold);
  // The last two hex digits of the colour, 80, are the alpha: 128 of 255.
  EXPECT_FLOAT_EQ(label->alpha(), 128 / 255.f);
  EXPECT_FALSE(label->raycastTarget) << "labels take no presses unless asked";
  EXPECT_FALSE(Obj("Hud/Ok")->GetComponent<Button>()->interactable);
  // The registered field "size" and the member sizeDelta are the same value; the scene text may
  // use either name.
  EXPECT_EQ(Registry::Get().Find("RectTransform")->FindField("size")->text(
                *Obj("Hud/Bar")->GetComponent<RectTransform>()),
            "0,24");
}

// Two kinds of fault are told apart. A value that cannot be read as the field's type makes the
// whole scene fail, with an error naming the field or its type; an unknown anchor preset is
// readable text, so the scene loads and only the log complains.
TEST_F(LayoutTest, FaultyWidgetValuesAreReported) {
  struct Case {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "Text", "alignment": "Middle"})", "expected one of the names of TextAlign"},
      {R"({"type": "Image", "fillMethod": "Diagonal"})", "expected one of the names of FillMethod"},
      {R"({"type": "RectTransform", "pivot": "centre"})", "/pivot"},
  };
  for (auto& c : cases) {
    auto pending = PendingSceneFromText(std::string(R"({"objects": [{"name": "W", "components": [)") + c.component + "]}]}",
                                        "bad.json");
    EXPECT_FALSE(pending->Advance(1 << 30));
    EXPECT_NE(pending->error().find(c.expected), std::string::npos) << pending->error();
  }
  // Emptied first, so that a match can come only from the load that follows.
  Log::ClearHistory();
  Load(R"({"objects": [{"name": "W", "rect": {"anchor": "upper-left"}}]})");
  EXPECT_TRUE(Log::HistoryContains("RectTransform of \"W\": unknown anchor preset \"upper-left\""));
  engine.Step();  // and the game goes on with the anchors it had
}

}  // namespace
}  // namespace kb
