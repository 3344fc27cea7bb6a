// Swipe paging (taps, drags, flicks, the glide) and the carousel that it drives.

#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestSupport.h"
#include "camera/Example3DObjectCharacter.h"
#include "camera/SwipeControl.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scenefile/SceneFiles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using kb::Vector2;
using kb::Vector3;

// Both flips of y depend on kScreenH: an input y of 500 is 100 pixels below the top edge for the
// control, and an input y of 100 is 500 below it.
constexpr float kScreenW = 1000, kScreenH = 600;

// Drives a lone SwipeControl with a scripted pointer. MakeSwipe hands over a control at rest, and
// each pointer helper steps one frame, so every position passed to the helpers is seen by the
// control as a frame of its own.
class SwipeTest : public kb::test::PointerFixture {
 protected:
  SwipeTest() : PointerFixture({kScreenW, kScreenH}) {}

  // Five pages of 250 pixels over the whole screen, resting on `page` once set up.
  SwipeControl* MakeSwipe(int page, bool clickEdge = true) {
    // The fields are filled in before SetActive(true), so the set-up that follows activation
    // already works with them. A field changed later, as several tests do, needs no new set-up
    // only if the control reads it afresh.
    kb::GameObject* g = Make("Swipe");
    swipe = g->AddComponent<SwipeControl>();
    // One page per 250 pixels fixes the arithmetic of the drags below: 100 pixels to the left add
    // 100 / 250 = 0.4 to smoothValue. maxValue is the last index, so five pages give 4.
    swipe->partWidth = 250;
    swipe->maxValue = 4;
    swipe->startValue = page;
    swipe->currentValue = page;
    swipe->clickEdgeToSwitch = clickEdge;
    swipe->mouseRect = {0, 0, kScreenW, kScreenH};
    g->SetActive(true);
    Frames(15);  // the automatic set-up runs 0.2 s after the first frame
    EXPECT_EQ(swipe->currentValue, page);
    Frames(150);  // and the glide that was under way settles
    EXPECT_NEAR(swipe->smoothValue, static_cast<float>(page), 1e-3f);
    return swipe;
  }

  // Positions here are the input's (y up); the control works in y-down screen space.
  void Press(Vector2 at) {
    script->SetPointer(at, true);
    Frames(1);
  }
  void MoveTo(Vector2 at) {
    script->SetPointer(at, true);
    Frames(1);
  }
  void Release(Vector2 at) {
    script->SetPointer(at, false);
    Frames(1);
  }
  void Tap(Vector2 at) {
    Press(at);
    // The release lands 2 pixels across and 1 up from the press, so a tap has to tolerate a little
    // movement and must not be taken for a drag.
    Release(at + Vector2{2, 1});
  }

  // Points at the control made last. It is stale between kb::Destroy and the next MakeSwipe, so
  // the looping tests must not touch it there.
  SwipeControl* swipe = nullptr;
};

// The halves meet at x 500. A tap at 800 adds a page and one at 200 takes one away, clamped to 0
// and 4, so page 4 tapped at 800 stays 4. With clickEdge off the same tap changes nothing.
TEST_F(SwipeTest, ATapOnEitherHalfStepsOnePageWithinTheEnds) {
  struct Case {
    int page;
    float x;
    bool clickEdge;
    int expected;
  };
  const Case cases[] = {
      {2, 800, true, 3}, {4, 800, true, 4}, {2, 200, true, 1}, {0, 200, true, 0}, {2, 800, false, 2},
  };
  for (const Case& c : cases) {
    MakeSwipe(c.page, c.clickEdge);
    Tap({c.x, 300});
    EXPECT_EQ(swipe->currentValue, c.expected) << c.page << " @" << c.x;
    Frames(120);
    EXPECT_NEAR(swipe->smoothValue, c.expected, 0.01f) << "glides to the page";
    // The old control goes, and a frame passes, before the next case makes its own; otherwise two
    // controls could answer the same pointer.
    kb::Destroy(swipe->gameObject());
    Frames(1);
  }
}

// Slow drags settle on the page nearest to where they stop: 15 x 8 = 120 pixels is 0.48 of a page,
// so 2.48 goes back to 2, while 25 x 14 = 350 pixels gives 3.4 and page 3. A flick covering the
// same 120 pixels, its release included, must end on 3, because its speed counts too.
TEST_F(SwipeTest, ASlowDragKeepsThePageAndAFlickMovesToTheProjectedPage) {
  struct Case {
    const char* what;
    float pixelsPerFrame;  // leftward: towards higher pages
    int movingFrames;
    int stillFrames;  // held without moving before the release
    int expected;
  };
  const Case cases[] = {
      {"slow drag under the threshold", 10, 4, 6, 2},
      {"slow drag past the threshold, nearer this page", 15, 8, 6, 2},
      {"slow drag to the next page", 25, 14, 6, 3},
      {"flick: short of half a page, carried past it", 30, 3, 0, 3},
      {"hard flick", 120, 4, 0, 4},
      {"hard flick back", -120, 4, 0, 0},
  };
  for (const Case& c : cases) {
    MakeSwipe(2);
    Vector2 at{500, 300};
    Press(at);
    // The assignment inside the argument moves `at` along, so after the loop it holds the last
    // position sent, from which the hold and the release go on.
    for (int i = 0; i < c.movingFrames; ++i) MoveTo(at = at - Vector2{c.pixelsPerFrame, 0});
    // Holding still lets the speed of the drag die away before the release, so the slow cases are
    // decided by position alone.
    for (int i = 0; i < c.stillFrames; ++i) MoveTo(at);
    // A flick takes one more step in the very frame it lifts, so the pointer is still moving at
    // the release. The hard flicks thereby leave the screen: 500 - 5 x 120 = -100.
    Release(c.stillFrames ? at : at - Vector2{c.pixelsPerFrame, 0});
    EXPECT_EQ(swipe->currentValue, c.expected) << c.what;
    EXPECT_GE(swipe->currentValue, 0);
    EXPECT_LE(swipe->currentValue, swipe->maxValue);
    Frames(150);
    EXPECT_NEAR(swipe->smoothValue, c.expected, 0.01f) << c.what;
    kb::Destroy(swipe->gameObject());
    Frames(1);
  }
}

// A drag may pull the row 0.12 of a page past either end, which is 30 pixels here. Moving 900
// pixels right asks for 2 - 3.6 = -1.6 and is held at -0.12; the way back is held at 4.12. The
// release then settles on a real page.
TEST_F(SwipeTest, DraggingPastTheEndsStopsJustBeyondThem) {
  MakeSwipe(2);
  Press({500, 300});
  MoveTo({1400, 300});
  EXPECT_FLOAT_EQ(swipe->smoothValue, -0.12f);
  MoveTo({-900, 300});
  EXPECT_FLOAT_EQ(swipe->smoothValue, 4.12f);
  EXPECT_TRUE(swipe->touched);
  Release({-900, 300});
  EXPECT_EQ(swipe->currentValue, 4);
}

// On a touch screen the first finger is the pointer: it drags, flicks and taps as the mouse does.
TEST_F(SwipeTest, AFingerDragsAndTapsLikeTheMouse) {
  MakeSwipe(2);
  Finger({500, 300});
  Frames(1);
  Finger({400, 300});
  Frames(1);
  EXPECT_TRUE(swipe->touched);
  EXPECT_NEAR(swipe->smoothValue, 2.4f, 1e-4f);
  // The finger has now gone 250 pixels in all, exactly one page, which alone would mean page 3.
  // Lifting straight after the 150-pixel step carries its speed along, so the expected page is 4.
  Finger({250, 300});
  Frames(1);
  Lift();
  Frames(1);
  EXPECT_EQ(swipe->currentValue, 4);
  Frames(150);
  Finger({800, 300});
  Frames(1);
  Lift();
  Frames(1);
  EXPECT_EQ(swipe->currentValue, 4) << "at the end already";
  Finger({200, 300});
  Frames(1);
  Lift();
  Frames(1);
  EXPECT_EQ(swipe->currentValue, 3);
}

// The area is given with y down, so a height of 300 from y 0 covers input y from 300 to 600. The
// press at y 100 falls outside and the whole drag is ignored; the one at y 500 falls inside and
// 100 pixels give 2.4.
TEST_F(SwipeTest, OnlyPressesInsideTheAreaDrag) {
  MakeSwipe(2);
  swipe->mouseRect = {0, 0, kScreenW, 300};  // the top half of the screen
  Press({500, 100});                         // bottom half (input y is up)
  MoveTo({100, 100});
  EXPECT_FALSE(swipe->touched);
  EXPECT_FLOAT_EQ(swipe->smoothValue, 2);
  Release({100, 100});
  Press({500, 500});
  MoveTo({400, 500});
  EXPECT_TRUE(swipe->touched);
  EXPECT_NEAR(swipe->smoothValue, 2.4f, 1e-4f);
}

TEST_F(SwipeTest, TheGlideRunsOnRealTimeEvenWhilePaused) {
  MakeSwipe(1);
  // A scale of zero stops game time, so the glide from page 1 to 2 can only finish within the 120
  // frames if it is timed by real time.
  kb::Time::SetTimeScale(0);
  Tap({800, 300});
  Frames(120);
  // The scale is set through a static call and not on the fixture, so the test puts it back
  // itself.
  kb::Time::SetTimeScale(1);
  EXPECT_NEAR(swipe->smoothValue, 2, 0.01f);
}

// controlEnabled and allowInput are tried in turn. With the first off, a 400-pixel drag leaves the
// value alone. With the second off, a tap that would lead from 3 to 4 is ignored, yet a page set
// from code is still glided to.
TEST_F(SwipeTest, SwitchesAndSetupRules) {
  MakeSwipe(2);
  swipe->controlEnabled = false;
  Press({500, 300});
  MoveTo({100, 300});
  EXPECT_FLOAT_EQ(swipe->smoothValue, 2);
  Release({100, 300});
  swipe->controlEnabled = true;
  swipe->allowInput = false;
  swipe->currentValue = 3;
  Tap({800, 300});
  Frames(120);
  EXPECT_EQ(swipe->currentValue, 3);  // the tap was ignored, the glide was not
  EXPECT_NEAR(swipe->smoothValue, 3, 0.01f);

  // Set-up: edge rectangles from the area, identity for an all-zero matrix, no division by zero.
  swipe->mouseRect = {100, 50, 600, 400};
  // Emptied so that Setup works the edge rectangles out from the area again. The 600-pixel width
  // is split into two halves of 300: the left begins at x 100 and the right at 100 + 300 = 400,
  // both keeping the area's y and height.
  swipe->leftEdgeRectForClickSwitch = {};
  swipe->matrix.m.fill(0);
  swipe->partWidth = 0;
  swipe->Setup();
  EXPECT_EQ(swipe->leftEdgeRectForClickSwitch, (SwipeRect{100, 50, 300, 400}));
  EXPECT_EQ(swipe->rightEdgeRectForClickSwitch, (SwipeRect{400, 50, 300, 400}));
  EXPECT_EQ(swipe->matrix, SwipeMatrix::Identity());
  EXPECT_FLOAT_EQ(swipe->partFactor, 0);
}

// clickEdgeToSwitch is not set here, so the warning also depends on its being on by default. The
// log history is cleared first so that the message can only come from this control.
TEST_F(SwipeTest, WarnsWhenEdgeTapsCannotWork) {
  kb::Log::ClearHistory();
  kb::GameObject* g = Make("Swipe");
  auto* s = g->AddComponent<SwipeControl>();
  s->allowInput = false;
  g->SetActive(true);
  Frames(1);
  EXPECT_TRUE(kb::Log::HistoryContains(
      "You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!"));
  EXPECT_EQ(SwipeControl::mee.get(), s);
}

TEST_F(SwipeTest, PointerIsMappedThroughTheInverseOfTheAreaMatrix) {
  MakeSwipe(2);
  // The area is drawn scaled by 2 and moved 100 pixels right: a pointer at x 700 is x 300 in it.
  swipe->matrix.m = {2, 0, 0, 100, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The fourth number of each matrix row is the shift, so the inverse takes off 100 and then
  // halves: (700 - 100) / 2 = 300. pos keeps the screen position in y-down pixels, and only tPos
  // goes through the matrix.
  Press({700, 300});
  EXPECT_NEAR(swipe->tPos.x, 300, 1e-3f);
  EXPECT_NEAR(swipe->tPos.y, 150, 1e-3f);  // (600 - 300) / 2
  EXPECT_NEAR(swipe->pos.y, 300, 1e-3f);
}

TEST(SwipeHelpers, AverageFillAndSmoothDamp) {
  std::array<float, 5> values{1, 2, 3, 4, 5};
  EXPECT_FLOAT_EQ(SwipeControl::GetAvgValue(values), 3);
  SwipeControl::FillArrayWithValue(values, 7);
  EXPECT_FLOAT_EQ(SwipeControl::GetAvgValue(values), 7);
  // The speed limit holds, and the spring never passes its target.
  float v = 0, x = 0;
  // With the target 100 away the limit governs: 20 units a second allow at most 20 / 60 = 0.333 a
  // step, and ten steps cover little more than 3 units. v carries the speed from call to call and
  // must be kept along with x, also into the next loop.
  for (int i = 0; i < 10; ++i) {
    const float before = x;
    x = kb::SmoothDampLimited(x, 100, v, 0.3f, 20, 1.f / 60);
    EXPECT_LE(x - before, 20.f / 60 + 1e-4f);
  }
  // 2000 steps are about 33 seconds, while the distance takes about 5 at full speed, so the value
  // has ample time to settle. The ASSERT stops at the first overshoot instead of reporting it for
  // each later step.
  for (int i = 0; i < 2000; ++i) {
    x = kb::SmoothDampLimited(x, 100, v, 0.3f, 20, 1.f / 60);
    ASSERT_LE(x, 100);
  }
  EXPECT_NEAR(x, 100, 1e-3f);
}

// ---- carousel ---------------------------------------------------------------------------

class CarouselTest : public kb::test::PointerFixture {
 protected:
  CarouselTest() : PointerFixture({kScreenW, kScreenH}) {}

  // Puts both components on one object and fills obj before activating it, so the carousel finds
  // its items when it starts. No frame is stepped here, which lets a test look at the state after
  // the first one.
  Example3DObjectCharacter* MakeCarousel(int items) {
    root = Make("Carousel");
    swipe = root->AddComponent<SwipeControl>();
    carousel = root->AddComponent<Example3DObjectCharacter>();
    for (int i = 0; i < items; ++i) {
      kb::GameObject* item = Make("Item" + std::to_string(i), root);
      item->SetActive(true);
      carousel->obj.push_back(item);
    }
    root->SetActive(true);
    return carousel;
  }

  Vector3 At(int i) const { return carousel->obj[static_cast<size_t>(i)]->transform().localPosition(); }

  kb::GameObject* root = nullptr;
  SwipeControl* swipe = nullptr;
  Example3DObjectCharacter* carousel = nullptr;
};

// Five items have four steps between them, so 1000 / 4 = 250 pixels make a page and the smooth
// factor is 1 / 4. The first frame applies these; the resting page is checked only after the later
// set-up.
TEST_F(CarouselTest, FiveItemsOnAThousandPixelScreenRestOnTheMiddleOne) {
  MakeCarousel(5);
  Frames(1);
  EXPECT_EQ(Example3DObjectCharacter::mee.get(), carousel);
  EXPECT_EQ(swipe->maxValue, 4);
  EXPECT_FLOAT_EQ(swipe->partWidth, 250);
  EXPECT_FALSE(swipe->clickEdgeToSwitch);
  EXPECT_EQ(swipe->mouseRect, (SwipeRect{0, 0, kScreenW, kScreenH}));
  EXPECT_FLOAT_EQ(carousel->swipeSmoothFactor, 0.25f);
  Frames(15);  // the second set-up
  EXPECT_EQ(swipe->currentValue, 2);
  EXPECT_FLOAT_EQ(swipe->smoothValue, 2);
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    const float away = std::fabs(static_cast<float>(i - 2));
    // Neighbours are 115 / 4 = 28.75 apart and the whole row is shifted by -1, so item 0 stands at
    // -58.5, item 2 at -1 and item 4 at 56.5. Depth drops by one for each place from the middle:
    // 108, 109, 110, 109, 108.
    EXPECT_NEAR(At(i).x, 115.f / 4 * static_cast<float>(i - 2) - 1, 1e-3f) << i;
    EXPECT_NEAR(At(i).y, 50, 1e-4f) << i;
    EXPECT_NEAR(At(i).z, 110 - away, 1e-4f) << i;
  }
}

TEST_F(CarouselTest, ItemsStepBackAtMostFourPlacesAndTheRowFollowsTheSwipe) {
  MakeCarousel(8);
  // Waits until the delayed set-up is over, since that chooses the resting page itself and could
  // undo an earlier GoToFirstItem.
  Frames(20);
  carousel->GoToFirstItem();
  Frames(180);
  EXPECT_NEAR(swipe->smoothValue, 0, 0.01f);
  EXPECT_NEAR(At(0).x, -1, 0.05f);
  EXPECT_NEAR(At(0).z, 110, 0.01f);
  EXPECT_NEAR(At(3).z, 107, 0.01f);
  EXPECT_NEAR(At(6).z, 106, 0.01f);  // four places back is as far as they go
  EXPECT_NEAR(At(7).z, 106, 0.01f);
  // A drag moves the row with the finger: one page of screen moves it one item's spacing.
  script->SetPointer({500, 300}, true);
  Frames(1);
  // The press stays down, so the value read below is the drag's own and not a glide. Moving left
  // by one partWidth brings item 1 to the x where item 0 stood.
  script->SetPointer({500 - static_cast<float>(swipe->partWidth), 300}, true);
  Frames(2);
  EXPECT_NEAR(swipe->smoothValue, 1, 1e-3f);
  EXPECT_NEAR(At(1).x, -1, 1e-2f);
}

// Rows of up to three items start on their last one: three items give page 2, not the middle index
// 1. With no items or just one there are no steps between items to divide the screen by, hence the
// check that the value stays finite.
TEST_F(CarouselTest, ShortRowsStartOnARealItem) {
  struct Case {
    int items, page;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
    MakeCarousel(c.items);
    Frames(200);
    EXPECT_EQ(swipe->maxValue, std::max(c.items - 1, 0));
    EXPECT_EQ(swipe->currentValue, c.page) << c.items;
    EXPECT_TRUE(std::isfinite(swipe->smoothValue));
    if (c.items > 0) {
      EXPECT_NEAR(At(c.page).x, -1, 1e-3f) << c.items;
      EXPECT_NEAR(At(c.page).z, 110, 1e-3f) << c.items;
    }
    kb::Destroy(root);
    Frames(1);
  }
}

}  // namespace

namespace {

TEST(SwipeSceneFile, ReadsRectanglesAndTheMatrixAndRejectsMisshapenOnes) {
  kb::Engine engine;
  auto good = kb::PendingSceneFromText(R"({ "objects": [ { "name": "Pager", "components": [
      { "type": "SwipeControl", "partWidth": 200, "maxValue": 3, "mouseRect": [10, 20, 300, 400],
        "matrix": [2, 0, 0, 5, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] },
      { "type": "Example3DObjectCharacter", "minXPos": -10, "maxXPos": 30 } ] } ] })",
                                       "pager.json");
  // One call with this budget is expected to finish so small a text, so false means a failed load,
  // and the error is printed with it.
  ASSERT_TRUE(good->Advance(1 << 20)) << good->error();
  auto roots = good->TakeRoots();
  ASSERT_EQ(roots.size(), 1u);
  auto* swipe = roots[0]->GetComponent<SwipeControl>();
  ASSERT_NE(swipe, nullptr);
  EXPECT_EQ(swipe->mouseRect, (SwipeRect{10, 20, 300, 400}));
  // The sixteen numbers are read row by row: the first row 2, 0, 0, 5 puts the x scale in m[0] and
  // the x shift in m[3].
  EXPECT_FLOAT_EQ(swipe->matrix.m[0], 2);
  EXPECT_FLOAT_EQ(swipe->matrix.m[3], 5);
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<Example3DObjectCharacter>()->maxXPos, 30);

  // A rectangle needs four numbers and a matrix sixteen, so three, four and a string must each
  // fail the load, with an error that names the file, and not leave a half-filled field.
  for (const char* field : {R"("mouseRect": [1, 2, 3])", R"("matrix": [1, 0, 0, 1])", R"("mouseRect": "wide")"}) {
    auto bad = kb::PendingSceneFromText(std::string(R"({ "objects": [ { "name": "Pager", "components": [
        { "type": "SwipeControl", )") + field + " } ] } ] }",
                                        "bad.json");
    EXPECT_FALSE(bad->Advance(1 << 20)) << field;
    EXPECT_NE(bad->error().find("bad.json"), std::string::npos) << bad->error();
  }
}

}  // namespace

namespace {

class SwipeDebugTest : public kb::test::PointerFixture {
 protected:
  SwipeDebugTest() : PointerFixture({kScreenW, kScreenH}) {}
};

// The overlay exists only while debug is set, and it is drawn in y-up canvas units, whereas
// mouseRect and the label's text are y-down pixels. The checks therefore convert both the
// direction and the scale.
TEST_F(SwipeDebugTest, ShowsTheAreaAndThePointerWhileDebugIsSet) {
  kb::GameObject* g = Make("Swipe");
  auto* swipe = g->AddComponent<SwipeControl>();
  swipe->mouseRect = {100, 50, 400, 300};  // y downward: 50 below the top edge
  g->SetActive(true);
  Frames(1);
  EXPECT_EQ(swipe->DebugOverlay(), nullptr);
  swipe->debug = true;
  script->SetPointer({300, 400}, true);
  Frames(1);
  kb::GameObject* overlay = swipe->DebugOverlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->GetComponent<kb::Canvas>(), nullptr);
  // Canvas units are the screen's scaled to a height of 720.
  const float unit = 720.f / kScreenH;
  const kb::Rect area = kb::RectTransform::CanvasRectOf(*overlay->FindChild("Area"));
  EXPECT_NEAR(area.x, 100 * unit, 1e-3f);
  // The area ends 50 + 300 = 350 pixels below the top, so its bottom edge is 600 - 350 = 250
  // pixels up, or 300 canvas units at 720 / 600 = 1.2 each.
  EXPECT_NEAR(area.y, (kScreenH - 350) * unit, 1e-3f);
  EXPECT_NEAR(area.width, 400 * unit, 1e-3f);
  EXPECT_NEAR(area.height, 300 * unit, 1e-3f);
  kb::GameObject* label = overlay->FindChild("Label");
  ASSERT_TRUE(label->activeSelf());
  EXPECT_EQ(label->GetComponent<kb::Text>()->text, "pos : (300, 200, 0)\ntPos: (300, 200, 0)");
  // The label sits 15 pixels right of the pointer and 60 above it: 300 + 15 = 315 and 400 + 60 =
  // 460 before scaling.
  EXPECT_NEAR(label->transform().localPosition().x, 315 * unit, 1e-3f);
  EXPECT_NEAR(label->transform().localPosition().y, 460 * unit, 1e-3f);

  script->SetPointer({300, 400}, false);
  Frames(2);
  EXPECT_FALSE(swipe->DebugOverlay()->FindChild("Label")->activeSelf());  // no touch, no label
  swipe->debug = false;
  Frames(1);
  EXPECT_EQ(swipe->DebugOverlay(), nullptr);
}

}  // namespace
