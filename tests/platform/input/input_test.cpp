/*
 * Feeds scripted keys, pointer, touches and axes to an InputSystem and checks what the static
 * Input queries answer. A test sets raw state on the script, calls engine.Step() and then reads
 * Input. Key edges, touch phases and deltas come from comparing a frame with the one before it, so
 * the number of Steps between two checks matters. The last test runs without an input system and
 * checks the defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace kb {
namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    auto backend = std::make_unique<ScriptedInput>();
    // The pointer is taken before the backend is moved away. The system owns the backend from then
    // on, and script only serves to feed it.
    script = backend.get();
    engine.AddSystem(std::make_unique<InputSystem>(std::move(backend)));
  }
  Engine engine;
  ScriptedInput* script = nullptr;
};

// Sets only the id and the position. Phase and delta are left for the system to work out from one
// frame to the next.
Touch Finger(int id, Vector2 position) {
  Touch t;
  t.fingerId = id;
  t.position = position;
  return t;
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  // held is what the script sets; the other three are the expected answers. The last row presses
  // again after a release and must give a fresh down edge.
  struct FrameCase {
    bool held, get, down, up;
  } frames[] = {
      {false, false, false, false}, {true, true, true, false},  {true, true, false, false},
      {false, false, false, true},  {false, false, false, false}, {true, true, true, false},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    script->SetKey("Space", frames[i].held);
    engine.Step();
    EXPECT_EQ(Input::GetKey("Space"), frames[i].get) << "frame " << i;
    EXPECT_EQ(Input::GetKeyDown("Space"), frames[i].down) << "frame " << i;
    EXPECT_EQ(Input::GetKeyUp("Space"), frames[i].up) << "frame " << i;
    EXPECT_FALSE(Input::GetKey("space")) << "names are case-sensitive";
  }
  script->SetKey("Escape", true);
  engine.Step();
  EXPECT_TRUE(Input::BackKeyDown());
  // Escape is still held here, so only the press itself counts as the back key.
  engine.Step();
  EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputTest, MouseButtonEdgesAndOutOfRangeButtons) {
  script->SetPointer({10, 20}, true);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  // Button numbers outside the range, above or below, read as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonUp(-1));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  script->SetPointer({10, 20}, false);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseIsFingerZeroWithPhasesAndDeltas) {
  // The delta is the difference from the last frame: 130 - 100 = 30 and 90 - 100 = -10. In the
  // frame of release the jump to (300, 300) is ignored and the delta is zero.
  struct FrameCase {
    bool held;
    Vector2 position;
    int count;
    TouchPhase phase;
    Vector2 delta;
  } frames[] = {
      {true, {100, 100}, 1, TouchPhase::Began, {0, 0}},
      {true, {130, 90}, 1, TouchPhase::Moved, {30, -10}},
      {true, {130, 90}, 1, TouchPhase::Stationary, {0, 0}},
      {false, {300, 300}, 1, TouchPhase::Ended, {0, 0}},  // reported where the finger was
      {false, {300, 300}, 0, TouchPhase::Ended, {0, 0}},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    script->SetPointer(frames[i].position, frames[i].held);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), frames[i].count) << "frame " << i;
    // With no touch there is nothing to compare, so the phase and delta of the last row are never
    // read.
    if (frames[i].count == 0) continue;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, frames[i].phase) << "frame " << i;
    EXPECT_EQ(t.deltaPosition, frames[i].delta) << "frame " << i;
    // This fixture uses the engine's default options, which give frames of 1/60 s.
    EXPECT_FLOAT_EQ(t.deltaTime, 1.f / 60.f);
  }
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "past the list reads as no touch";
  EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST_F(InputTest, FingersKeepTheirPlaceAndTheMouseStepsAside) {
  script->SetPointer({5, 5}, true);  // ignored while fingers touch
  script->SetTouches({Finger(3, {10, 10}), Finger(7, {50, 50})});
  engine.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);

  // Finger 3 is missing now. It stays at index 0 for one more frame as Ended, finger 7 keeps index
  // 1, and the new finger 9 goes to the end.
  script->SetTouches({Finger(7, {55, 50}), Finger(9, {90, 90})});
  engine.Step();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(5, 0));
  EXPECT_EQ(Input::GetTouch(2).fingerId, 9);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);

  script->SetTouches({});
  engine.Step();  // both lift; the held mouse comes back as a new finger 0
  // Finger 3 has left the list by now, so the three are 7, 9 and the mouse.
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(2).position, Vector2(5, 5));
}

TEST_F(InputTest, AFingerPutBackDownAfterLiftingBeginsAgain) {
  script->SetTouches({Finger(1, {10, 10})});
  engine.Step();
  script->SetTouches({});
  engine.Step();
  // The same id returns 30 pixels away, but a frame without it lies between, so it is a new touch
  // with no delta.
  script->SetTouches({Finger(1, {40, 40})});
  engine.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, DrivingAxesFromArrowKeysAndLetters) {
  // Opposite keys cancel to 0, and two directions at once both give a full 1. The lower-case "d"
  // is no key name here and moves nothing.
  struct Case {
    std::vector<std::string> keys;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},          {{"Right"}, 1, 0},         {{"D"}, 1, 0},      {{"Left"}, -1, 0},
      {{"A"}, -1, 0},      {{"Left", "Right"}, 0, 0}, {{"Up"}, 0, 1},     {{"W", "D"}, 1, 1},
      {{"Down"}, 0, -1},   {{"S", "Left"}, -1, -1},   {{"d"}, 0, 0},
  };
  for (auto& c : cases) {
    // The script keeps its keys from case to case, so they are released before the keys of this
    // case are pressed.
    for (const char* k : {"Right", "D", "Left", "A", "Up", "W", "Down", "S", "d"}) script->SetKey(k, false);
    for (auto& k : c.keys) script->SetKey(k, true);
    engine.Step();
    std::string label = c.keys.empty() ? "none" : c.keys.front();
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << label;
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << label;
  }
}

TEST_F(InputTest, ABackendAxisWinsOverTheKeys) {
  script->SetKey("Right", true);
  script->SetAxis("Horizontal", -0.25f);
  engine.Step();
  // The backend's value replaces the 1 from the Right key; a sum would have been 0.75.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
}

TEST_F(InputTest, PointerAxesFollowMotionInTenthsOfPixels) {
  script->SetPointer({400, 300}, false);
  engine.Step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f) << "no jump from the origin on the first frame";
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.f);
  script->SetPointer({425, 280}, true);
  engine.Step();
  // 425 - 400 = 25 pixels gives 2.5, and 280 - 300 = -20 gives -2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.f);
  engine.Step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(InputTest, ScrollIsReportedForOneFrame) {
  // Two scrolls before the same frame add up: 0.5 + 0.25 = 0.75. That frame uses them up.
  script->Scroll(0.5f);
  script->Scroll(0.25f);
  engine.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.75f);
  engine.Step();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
}

TEST_F(InputTest, ScreenSizeIsTheSystems) {
  EXPECT_EQ(Input::screenSize(), Vector2(1280, 720));
  // Takes effect at once, with no Step before the next query.
  InputSystem::Current()->SetScreenSize({2400, 1080});
  EXPECT_EQ(Input::screenSize(), Vector2(2400, 1080));
}

// Uses a plain TEST because the fixture would install an input system. Queries must still answer,
// with nothing held and a default screen size.
TEST(InputWithoutSystem, EveryQueryReadsNothingHeld) {
  Engine engine;
  engine.Step();
  EXPECT_EQ(InputSystem::Current(), nullptr);
  EXPECT_FALSE(Input::GetKey("Space"));
  EXPECT_FALSE(Input::GetKeyDown("Escape"));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
  EXPECT_EQ(Input::screenSize(), Vector2(1280, 720));
}

}  // namespace
}  // namespace kb
