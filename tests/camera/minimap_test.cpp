// The minimap's arithmetic (heading-up transform, blip rotation, clamping), its blips' showing
// and hiding, the blip list's removals, and the map camera's follow.

#include <gtest/gtest.h>

#include "camera/Blip.h"
#include "camera/MapHandler.h"
#include "camera/MiniMap.h"
#include "camera/minimapcamara.h"
#include "CameraTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/StaticVAriables.h"

namespace {

using kb::Vector2;
using kb::Vector3;

// Checks a heading-up minimap against positions worked out by hand for a 200 by 100 panel at zoom
// 2 with the player's car at its centre. The tests park the car, let a frame run, then read the
// map's conversions or the position, scale and visibility that blips took from them. A derived
// fixture adds the handler, which keeps tracked objects and their blips in two parallel lists. The
// last test covers a camera that follows the same car from above.
class MiniMapTest : public kb::test::PointerFixture {
 protected:
  MiniMapTest() {
    kb::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<kb::Canvas>();
    panel = Make("Panel", canvas);
    auto* rect = panel->AddComponent<kb::RectTransform>();
    rect->sizeDelta = {200, 100};
    map = panel->AddComponent<MiniMap>();
    map->mf_zoomLevel = 2;
    car = Make("Car");
    car->SetTag("Player");
    for (kb::GameObject* g : {canvas, panel, car}) g->SetActive(true);
    Frames(1);
  }

  // The frame lets the map and the blips take up the new pose before a test reads them.
  void Park(Vector3 at, float heading) {
    car->transform().SetPosition(at);
    car->transform().SetEulerAngles({0, heading, 0});
    Frames(1);
  }

  // Follow is called before the blip goes active, so its first frame already has something to
  // follow, or null for a blip that should stay where it is.
  Blip* AddBlip(kb::GameObject* follows, bool keepInBound) {
    kb::GameObject* g = Make("Blip", panel);
    g->AddComponent<kb::RectTransform>()->sizeDelta = {10, 10};
    g->AddComponent<kb::Image>();
    auto* blip = g->AddComponent<Blip>();
    blip->mb_keepInBound = keepInBound;
    blip->Follow(follows);
    g->SetActive(true);
    return blip;
  }

  kb::GameObject* Thing(Vector3 at, float heading = 0) {
    kb::GameObject* g = Make("Thing");
    g->transform().SetPosition(at);
    g->transform().SetEulerAngles({0, heading, 0});
    g->SetActive(true);
    return g;
  }

  static void Near(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
  }

  kb::GameObject* panel = nullptr;
  kb::GameObject* car = nullptr;
  MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, FindsThePlayerCarAndPutsItAtTheCentreHeadingUp) {
  EXPECT_EQ(map->mt_target.get(), car);
  struct Case {
    float heading;
    Vector3 object;  // relative to the car
    Vector2 panel;
  };
  // The offset is turned by the car's heading and multiplied by the zoom. At heading 90 the car
  // faces +x, so (10, 0, 0) is straight ahead and lands at (0, 20), while (0, 0, -10) is on its
  // right and lands at (20, 0). In the last case height alone changes nothing.
  for (const Case& c : {Case{0, {0, 0, 10}, {0, 20}}, Case{0, {10, 0, 0}, {20, 0}}, Case{90, {10, 0, 0}, {0, 20}},
                        Case{90, {0, 0, -10}, {20, 0}}, Case{180, {0, 0, 10}, {0, -20}}, Case{0, {0, 7, 0}, {0, 0}}}) {
    // Parked away from the origin, so a transform that forgot to subtract the car's position would
    // fail.
    Park({30, 0.5f, -40}, c.heading);
    Near(map->TransformPosition(Vector3{30, 0.5f, -40} + c.object), c.panel);
  }
}

TEST_F(MiniMapTest, TurnsABlipByTheHeadingsDifference) {
  Park({0, 0, 0}, 30);
  // The result is the car's heading less the object's: 30 - 120 = -90, since a positive z turn
  // runs the other way from a positive heading.
  EXPECT_NEAR(map->TransformRotation({0, 30, 0}).z, 0, 1e-3f);
  EXPECT_NEAR(map->TransformRotation({0, 210, 0}).z, -180, 1e-3f);
  EXPECT_NEAR(map->TransformRotation({0, 120, 0}).z, -90, 1e-3f);
}

TEST_F(MiniMapTest, ClampsToThePanelOnTheSideOfThePoint) {
  // The half sizes are 100 and 50, and the axes are clamped separately: (500, 10) keeps its y of
  // 10 instead of being drawn in along the line to the centre. A point exactly on the border
  // counts as inside.
  Near(map->ClampInMap({500, 10}), {100, 10});
  Near(map->ClampInMap({-30, -900}), {-30, -50});
  Near(map->ClampInMap({-400, 400}), {-100, 50});
  Near(map->ClampInMap({12, -7}), {12, -7});
  EXPECT_TRUE(map->InMap({100, 50}));
  EXPECT_FALSE(map->InMap({100.5f, 0}));
}

TEST_F(MiniMapTest, ATargetFarAwaySitsOnTheEdgeAndTrafficOffTheMapIsNotDrawn) {
  Park({0, 0, 0}, 0);
  kb::GameObject* goal = Thing({0, 0, 300});
  kb::GameObject* traffic = Thing({0, 0, 300}, 180);
  Blip* target = AddBlip(goal, true);
  // From here on this name hides the fixture's car and means the traffic's blip. Goal and traffic
  // stand at the same spot, so the blips' different results come from keepInBound.
  Blip* car = AddBlip(traffic, false);
  Frames(1);
  // 300 ahead at zoom 2 would be 600 up the panel; the clamp holds it at the half height of 50.
  EXPECT_NEAR(target->transform().localPosition().y, 50, 1e-3f);
  EXPECT_TRUE(target->drawn());
  EXPECT_TRUE(target->onEdge());
  EXPECT_FALSE(car->drawn());
  EXPECT_FALSE(car->gameObject()->GetComponent<kb::Image>()->enabled());

  traffic->transform().SetPosition({5, 0, 10});
  Frames(1);
  EXPECT_TRUE(car->drawn());
  EXPECT_NEAR(car->transform().localPosition().x, 10, 1e-3f);
  EXPECT_NEAR(car->transform().localPosition().y, 20, 1e-3f);
  EXPECT_NEAR(car->transform().localScale().x, 2, 1e-3f);  // the zoom
  // Half a turn may be reported as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::fabs(car->transform().localEulerAngles().z), 180, 1e-2f);

  // A goal that is hidden (passed, collected) hides its blip.
  goal->SetActive(false);
  Frames(1);
  EXPECT_FALSE(target->drawn());
}

TEST_F(MiniMapTest, ABlipOfAnObjectNamedPlayerFollowsThePlayerCar) {
  kb::GameObject* standIn = Thing({50, 0, 50});
  // The name must be set before AddBlip, because Follow runs in there and the target is checked
  // straight after it.
  standIn->SetName("Player");
  Blip* blip = AddBlip(standIn, true);
  EXPECT_EQ(blip->mt_targetPosi.get(), car);
  Blip* still = AddBlip(nullptr, true);
  still->transform().SetLocalPosition({3, 4, 0});
  Frames(2);
  EXPECT_NEAR(still->transform().localPosition().x, 3, 1e-3f);  // follows nothing: stays put
}

// Adds the handler with three tracked objects and a blip for each. The lists are paired by index,
// blips[i] standing for tracked[i], so a removal has to take the same position out of both.
class MapHandlerTest : public MiniMapTest {
 protected:
  MapHandlerTest() {
    kb::GameObject* g = Make("Handler", panel);
    handler = g->AddComponent<MapHandler>();
    base = Make("Base", panel);
    marker = Make("Marker", panel);
    handler->_BaseUI = base;
    handler->_PlayerUI = marker;
    for (kb::GameObject* o : {g, base, marker}) o->SetActive(true);
    for (int i = 0; i < 3; ++i) {
      tracked.push_back(Thing({0, 0, 10.f * static_cast<float>(i)}));
      blips.push_back(Make("Blip", panel));
      blips.back()->SetActive(true);
    }
    handler->_ObjectsForMap = tracked;
    handler->_UIObjectsIndicatingEnemies = blips;
  }

  MapHandler* handler = nullptr;
  kb::GameObject* base = nullptr;
  kb::GameObject* marker = nullptr;
  std::vector<kb::GameObject*> tracked, blips;
};

TEST_F(MapHandlerTest, RemovesTheBlipOfAnObjectAndIgnoresOnesItDoesNotTrack) {
  EXPECT_EQ(MapHandler::Instance.get(), handler);
  // An object that is not on the list must leave it at three entries.
  handler->CheckForDestroyedObjects(Thing({1, 1, 1}));
  EXPECT_EQ(handler->_ObjectsForMap.size(), 3u);
  handler->CheckForDestroyedObjects(tracked[1]);
  EXPECT_EQ(handler->_ObjectsForMap, (std::vector<kb::GameObject*>{tracked[0], tracked[2]}));
  EXPECT_EQ(handler->_UIObjectsIndicatingEnemies, (std::vector<kb::GameObject*>{blips[0], blips[2]}));
  // No frame has run since the removal, so the blip is marked destroyed at once.
  EXPECT_TRUE(blips[1]->destroyed());
  handler->DestroyAll();
  EXPECT_TRUE(handler->_UIObjectsIndicatingEnemies.empty());
  EXPECT_EQ(handler->_ObjectsForMap.size(), 2u);  // the tracked objects stay listed
}

TEST_F(MapHandlerTest, HidesTheMapOutsideTheDrivingStateAndShowsItAllOnReturn) {
  // Saved because the state is static and would carry over into later tests; the last line puts it
  // back.
  const eGAME_STATE before = StaticVAriables::mGameState;
  StaticVAriables::mGameState = eGAME_STATE::Pause;
  Frames(1);
  EXPECT_TRUE(handler->isPause);
  for (kb::GameObject* g : {base, marker, blips[0], blips[2]}) EXPECT_FALSE(g->activeSelf());
  // Hidden again every frame, whatever showed it meanwhile.
  base->SetActive(true);
  Frames(1);
  EXPECT_FALSE(base->activeSelf());
  StaticVAriables::mGameState = eGAME_STATE::GamePlay;
  Frames(1);
  EXPECT_FALSE(handler->isPause);
  for (kb::GameObject* g : {base, marker, blips[0], blips[1], blips[2]}) EXPECT_TRUE(g->activeSelf());
  StaticVAriables::mGameState = before;
}

TEST(MapHandlerLevel, IsHalfTheLevelRoundedUp) {
  // Matches (level + 1) / 2 in whole numbers: 3 gives 2, 30 gives 15 and 0 stays 0.
  for (auto [level, half] : {std::pair{1, 1}, {2, 1}, {3, 2}, {30, 15}, {0, 0}}) EXPECT_EQ(MapHandler::LevelVal(level), half);
  // The level is static too, so it is set to 1 again after the check.
  StaticVAriables::_iCurrentLevel = 3;
  EXPECT_EQ(MapHandler::getLevelVal(), 2);
  StaticVAriables::_iCurrentLevel = 1;
}

TEST_F(MiniMapTest, TheMapCameraLooksDownOverTheCarTurningWithItIntoThePanelsRectangle) {
  kb::GameObject* g = Make("MapCamera", panel);
  auto* cam = g->AddComponent<kb::Camera>();
  g->transform().SetEulerAngles({90, 0, 0});
  auto* follow = g->AddComponent<minimapcamara>();
  follow->_mfSpeed = 1000;  // no lag
  g->SetActive(true);
  // The step from 290 to 10 passes 360, where a follow that eased plain numbers would swing back
  // the long way round.
  for (float heading : {0.f, 35.f, 170.f, 290.f, 10.f}) {
    Park({12, 0.6f, -8}, heading);
    Frames(1);
    const Vector3 at = g->transform().position();
    EXPECT_NEAR(at.x, 12, 1e-3f);
    EXPECT_NEAR(at.y, follow->mfCamraHeight, 1e-3f);
    EXPECT_NEAR(at.z, -8, 1e-3f);
    // Straight down, the picture's up the car's forward.
    EXPECT_NEAR(g->transform().forward().y, -1, 1e-3f) << heading;
    // With the view straight down, up lies flat, so x and z are enough to compare it with the
    // car's forward.
    const Vector3 up = g->transform().up(), ahead = car->transform().forward();
    EXPECT_NEAR(up.x, ahead.x, 1e-3f) << heading;
    EXPECT_NEAR(up.z, ahead.z, 1e-3f) << heading;
  }
  // The panel, 200 x 100 in the middle of a 1280 x 720 canvas.
  EXPECT_NEAR(cam->rect.x, 540.f / 1280, 1e-4f);
  // The bottom edge is (720 - 100) / 2 = 310 and the left one (1280 - 200) / 2 = 540. The
  // rectangle is in shares of the screen, hence the divisions.
  EXPECT_NEAR(cam->rect.y, 310.f / 720, 1e-4f);
  EXPECT_NEAR(cam->rect.width, 200.f / 1280, 1e-4f);
  EXPECT_NEAR(cam->rect.height, 100.f / 720, 1e-4f);
}

}  // namespace
