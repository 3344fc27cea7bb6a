/*
 * Sends hand-built SDL events through SdlInput and checks the InputFrame it fills, then checks the
 * driving controls and focus handling that sit on InputSystem. HandleEvent gathers events between
 * frames, and Fill turns them into the state of one frame, using up short presses, scrolling and a
 * focus loss as it does so. The later tests step an engine with a scripted backend instead, and
 * one of them swaps in SdlInput to run the whole path from an event to Input.
 */
#include "platform/input/SdlInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace kb {
namespace {

// SDL_Event is a union whose type field says which member is valid, so these helpers zero it and
// then fill only the member that goes with the type.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // Motion and button events keep their coordinates in different members, so the type decides
  // where they go. The button argument has no effect on motion.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y pointing down, not in
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For a size change, data1 and data2 carry the new width and height; the focus events leave them
// at 0.
SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

// Stands for one frame, and it changes the backend: asking twice in a row means two frames, and
// the second no longer sees what the first used up. Tests that check several fields therefore keep
// the returned frame.
InputFrame FillOf(SdlInput& in) {
  InputFrame f;
  in.Fill(f);
  return f;
}

TEST(SdlInput, KeysHaveTheGamesNamesAndTheBackButtonIsEscape) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  } cases[] = {{SDLK_a, "A"},         {SDLK_w, "W"},           {SDLK_7, "7"},        {SDLK_SPACE, "Space"},
               {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_LEFT, "Left"}, {SDLK_RETURN, "Return"},
               {SDLK_LSHIFT, "LeftShift"}, {SDLK_F5, "F5"},      {SDLK_PRINTSCREEN, ""}};
  for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyName(c.key), c.name) << c.key;
}

TEST(SdlInput, AKeyTappedBetweenTwoFramesShowsForOneFrame) {
  SdlInput in(1280, 720);
  in.HandleEvent(Key(SDL_KEYDOWN, SDLK_r));
  in.HandleEvent(Key(SDL_KEYUP, SDLK_r));
  // The key is already up again, but the press is kept until one Fill has shown it. Without that,
  // a tap shorter than a frame would be lost.
  EXPECT_EQ(FillOf(in).keysHeld.count("R"), 1u);
  EXPECT_EQ(FillOf(in).keysHeld.count("R"), 0u);
  in.HandleEvent(Key(SDL_KEYDOWN, SDLK_UP));
  in.HandleEvent(Key(SDL_KEYDOWN, SDLK_UP, true));  // auto-repeat changes nothing
  EXPECT_EQ(FillOf(in).keysHeld.count("Up"), 1u);
  // A key that is really held survives any number of Fills, unlike the tap above.
  EXPECT_EQ(FillOf(in).keysHeld.count("Up"), 1u);
  in.HandleEvent(Key(SDL_KEYUP, SDLK_UP));
  EXPECT_EQ(FillOf(in).keysHeld.count("Up"), 1u) << "released this frame, seen once";
  EXPECT_EQ(FillOf(in).keysHeld.count("Up"), 0u);
}

TEST(SdlInput, MousePositionsHaveYUpAndFingersCopiedAsMiceAreIgnored) {
  SdlInput in(1280, 720);
  in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
  InputFrame f = FillOf(in);
  EXPECT_TRUE(f.mouseHeld[0]);
  // SDL counts y from the top and the frame counts from the bottom: 720 - 20 = 700.
  EXPECT_EQ(f.mousePosition, Vector2(100, 700));
  // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches. If they counted, a finger
  // would be reported twice, and here they would move the pointer and let go of the real button.
  in.HandleEvent(Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_TOUCH_MOUSEID));
  in.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  f = FillOf(in);
  EXPECT_TRUE(f.mouseHeld[0]);
  EXPECT_EQ(f.mousePosition, Vector2(100, 700));
  in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
  in.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
  f = FillOf(in);
  // The right button is index 1, and its press and release both came before this Fill.
  EXPECT_TRUE(f.mouseHeld[1]) << "a click between frames is seen once";
  EXPECT_FALSE(FillOf(in).mouseHeld[1]);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // A wheel step counts 0.1, so 2 gives 0.2. The second Fill reads 0 because the first used it up.
  wheel.wheel.y = 2;
  in.HandleEvent(wheel);
  EXPECT_FLOAT_EQ(FillOf(in).scroll, 0.2f);
  EXPECT_FLOAT_EQ(FillOf(in).scroll, 0.f);
}

TEST(SdlInput, FingersGetSmallIdsInPixelsAndAQuickTapIsNotLost) {
  SdlInput in(1000, 500);
  // In pixels this is x = 0.5 * 1000 = 500 and, with y turned upwards, (1 - 0.2) * 500 = 400.
  in.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.2f));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f));
  InputFrame f = FillOf(in);
  ASSERT_EQ(f.touches.size(), 2u);
  std::vector<int> ids = {f.touches[0].fingerId, f.touches[1].fingerId};
  // Sorted because the test asks only which ids are given out, not in what order the touches are
  // listed.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{0, 1}));
  for (const Touch& t : f.touches)
    if (t.fingerId == 0) {
      // Id 0 belongs to the finger that went down first, the one SDL calls 9001.
      EXPECT_EQ(t.position, Vector2(500, 400));
    }
  in.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.5f, 0.2f));
  EXPECT_EQ(FillOf(in).touches.size(), 2u) << "lifted this frame: shown once more";
  EXPECT_EQ(FillOf(in).touches.size(), 1u);
  // Down and up before the same Fill: the tap shows for one frame beside the finger still resting
  // there, so the count is 2 and then 1.
  in.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.f, 0.f));
  in.HandleEvent(Finger(SDL_FINGERUP, 7, 0.f, 0.f));
  f = FillOf(in);
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(FillOf(in).touches.size(), 1u);
}

TEST(SdlInput, LosingFocusLetsGoOfEverythingAndIsReportedOnce) {
  SdlInput in(1280, 720);
  in.HandleEvent(Key(SDL_KEYDOWN, SDLK_w));
  in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  in.HandleEvent(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  // Reports everything as held once, so the focus loss has to release state that was already seen
  // and not merely drop unread events.
  FillOf(in);
  in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  InputFrame f = FillOf(in);
  EXPECT_TRUE(f.focusLost);
  EXPECT_TRUE(f.keysHeld.empty());
  EXPECT_FALSE(f.mouseHeld[0]);
  EXPECT_FLOAT_EQ(f.axes["Gamepad Throttle"], 0.f);
  EXPECT_TRUE(f.touches.empty()) << "in the very frame the focus goes, so they count as cancelled";
  // Lost and back between two frames: still seen, for one frame.
  in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(FillOf(in).focusLost);
  in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(FillOf(in).focusLost);
  EXPECT_FALSE(FillOf(in).focusLost);
}

TEST(SdlInput, ResizesMoveTheCoordinateSpaceAndReachTheHandler) {
  SdlInput in(1280, 720);
  int w = 0, h = 0;
  in.SetResizeHandler([&](int nw, int nh) { w = nw, h = nh; });
  // The handler runs inside HandleEvent, so the new size is known before the next Fill.
  in.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  in.HandleEvent(Mouse(SDL_MOUSEMOTION, 0, 0));
  // Uses the new height: 600 - 0 = 600.
  EXPECT_EQ(FillOf(in).mousePosition, Vector2(0, 600));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  in.HandleEvent(quit);
  EXPECT_TRUE(FillOf(in).quitRequested);
}

TEST(SdlInput, ControllerSticksHaveADeadZoneAndButtonsAreKeys) {
  SdlInput in(1280, 720);
  // 3000 is about 0.09 of the full range and reads as 0 in both directions. The two ends of the
  // range differ by one in size, yet both must come out as a full 1.
  struct Case {
    Sint16 raw;
    float steer;
  } cases[] = {{0, 0.f}, {3000, 0.f}, {-3000, 0.f}, {32767, 1.f}, {-32768, -1.f}};
  for (const Case& c : cases) {
    in.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, c.raw));
    EXPECT_NEAR(FillOf(in).axes["Gamepad Steer"], c.steer, 1e-3f) << c.raw;
  }
  in.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384));
  // Half of the raw range reads as less than 0.5, so the value is not simply the raw fraction.
  float half = FillOf(in).axes["Gamepad Steer"];
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.5f);
  in.HandleEvent(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  EXPECT_EQ(FillOf(in).keysHeld.count("Gamepad Start"), 1u);
}

TEST(SdlInput, TheInnerBackendIsPolledAndLaidUnder) {
  auto scripted = std::make_unique<ScriptedInput>();
  // Kept so that the test can still feed the inner backend after SdlInput has taken ownership of
  // it.
  ScriptedInput* script = scripted.get();
  SdlInput in(1280, 720, std::move(scripted));
  script->SetKey("Q", true);
  script->SetPointer({50, 60}, true);
  in.HandleEvent(Key(SDL_KEYDOWN, SDLK_e));
  InputFrame f = FillOf(in);
  // Keys from both sources appear together. The pointer comes from the inner backend as long as
  // SDL has sent no mouse event.
  EXPECT_EQ(f.keysHeld.count("Q"), 1u);
  EXPECT_EQ(f.keysHeld.count("E"), 1u);
  EXPECT_TRUE(f.mouseHeld[0]);
  EXPECT_EQ(f.mousePosition, Vector2(50, 60)) << "the real mouse has not moved yet";
}

// ---------------------------------------------------------------- driving controls and focus

class DrivingKeysTest : public ::testing::Test {
 protected:
  DrivingKeysTest() {
    auto backend = std::make_unique<ScriptedInput>();
    script = backend.get();
    // The cast is valid because the system handed in on this line is an InputSystem. The typed
    // pointer is needed later to swap backends and to set the pause rule.
    input = static_cast<InputSystem*>(engine.AddSystem(std::make_unique<InputSystem>(std::move(backend))));
  }
  Engine engine;
  ScriptedInput* script = nullptr;
  InputSystem* input = nullptr;
};

TEST_F(DrivingKeysTest, KeyboardDrivingFromArrowsWasdAndSpace) {
  // A and Right cancel to a steer of 0, yet the keyboard still counts as in use. S and Up show
  // that throttle and brake are independent and can both be 1.
  struct Case {
    std::vector<const char*> keys;
    bool inUse;
    float throttle, brake, steer;
  } cases[] = {
      {{}, false, 0, 0, 0},
      {{"Up"}, true, 1, 0, 0},
      {{"W", "D"}, true, 1, 0, 1},
      {{"Left"}, true, 0, 0, -1},
      {{"A", "Right"}, true, 0, 0, 0},
      {{"Space"}, true, 0, 1, 0},
      {{"S", "Up"}, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    // Keys stay down in the script until released, so the last case has to be cleared first.
    for (const char* k : {"Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space"}) script->SetKey(k, false);
    for (const char* k : c.keys) script->SetKey(k, true);
    engine.Step();
    DrivingCommand d = DrivingControls::Keyboard();
    std::string label = c.keys.empty() ? "none" : c.keys.front();
    EXPECT_EQ(d.inUse, c.inUse) << label;
    EXPECT_FLOAT_EQ(d.throttle, c.throttle) << label;
    EXPECT_FLOAT_EQ(d.brake, c.brake) << label;
    EXPECT_FLOAT_EQ(d.steer, c.steer) << label;
  }
}

TEST_F(DrivingKeysTest, GamepadIsIdleUntilTouchedAndActionsFireOnTheirFrame) {
  // Asked before the first Step, when no input has been read, and it must already answer idle.
  EXPECT_FALSE(DrivingControls::Gamepad().inUse);
  script->SetAxis("Gamepad Throttle", 0.6f);
  script->SetAxis("Gamepad Steer", -0.25f);
  engine.Step();
  DrivingCommand d = DrivingControls::Gamepad();
  EXPECT_TRUE(d.inUse);
  EXPECT_FLOAT_EQ(d.throttle, 0.6f);
  EXPECT_FLOAT_EQ(d.steer, -0.25f);
  EXPECT_FALSE(DrivingControls::Keyboard().inUse) << "one source does not speak for another";

  // Several keys lead to the same action, so each is tried by itself.
  struct Case {
    const char* key;
    bool (*action)();
  } cases[] = {{"R", DrivingControls::GearToggleDown},    {"Gamepad B", DrivingControls::GearToggleDown},
               {"C", DrivingControls::CameraDown},        {"Gamepad Y", DrivingControls::CameraDown},
               {"P", DrivingControls::PauseDown},         {"Escape", DrivingControls::PauseDown},
               {"Gamepad Start", DrivingControls::PauseDown}};
  for (const Case& c : cases) {
    script->SetKey(c.key, true);
    engine.Step();
    EXPECT_TRUE(c.action()) << c.key;
    engine.Step();
    EXPECT_FALSE(c.action()) << c.key << " held is not pressed again";
    // Released and stepped once, so that the next case starts with no key held.
    script->SetKey(c.key, false);
    engine.Step();
  }
}

// Focus and pause events go into one list, which also shows their order: "blur" comes before
// "pause", and "focus" before "resume".
class FocusProbe : public Component {
 public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST_F(DrivingKeysTest, FocusChangesReachActiveComponentsAndPauseFollowsTheSetting) {
  auto root = std::make_unique<GameObject>("Probe");
  FocusProbe* probe = root->AddComponent<FocusProbe>();
  auto off = std::make_unique<GameObject>("Off");
  FocusProbe* offProbe = off->AddComponent<FocusProbe>();
  // Switched off before it joins the scene; its probe must hear nothing at all.
  off->SetActive(false);
  engine.scenes().Add(std::move(root));
  engine.scenes().Add(std::move(off));
  engine.Step();
  script->SetFocus(false);
  engine.Step();
  // A second frame without focus. It must not repeat "blur" or "pause", since only the change is
  // announced.
  engine.Step();
  script->SetFocus(true);
  engine.Step();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
  EXPECT_TRUE(offProbe->seen.empty());

  bool setting = false;
  // With the callback answering false, losing focus is still announced, but neither "pause" nor
  // "resume" follows.
  input->SetPauseOnFocusLoss([&setting] { return setting; });
  probe->seen.clear();
  script->SetFocus(false);
  engine.Step();
  script->SetFocus(true);
  engine.Step();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "focus"})) << "the player turned the pause off";
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST_F(DrivingKeysTest, TheSinkHearsSourcesInUseOnceReleasedAndTheGearToggle) {
  std::vector<std::string> heard;
  DrivingSink sink;
  sink.report = [&](const std::string& source, const DrivingCommand& c) {
    // The values are cut to whole numbers to keep the text short, so full throttle with full right
    // steer reads "keyboard 1/1".
    heard.push_back(source + " " + std::to_string(static_cast<int>(c.throttle)) + "/" +
                    std::to_string(static_cast<int>(c.steer)));
  };
  sink.release = [&](const std::string& source) { heard.push_back(source + " released"); };
  sink.toggleGear = [&] { heard.push_back("gear"); };
  engine.AddSystem(std::make_unique<DrivingControlsSystem>(sink));
  engine.Step();
  EXPECT_TRUE(heard.empty()) << "idle sources say nothing";
  script->SetKey("Up", true);
  script->SetKey("Right", true);
  engine.Step();
  script->SetKey("Up", false);
  script->SetKey("Right", false);
  // R goes down in the same frame in which the arrows are let go, so the release and the gear
  // change are heard together, in that order.
  script->SetKey("R", true);
  engine.Step();
  // R is still held and the keyboard still idle, so this frame must add nothing: the release and
  // the gear toggle are both told once.
  engine.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"keyboard 1/1", "keyboard released", "gear"}));
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

TEST_F(DrivingKeysTest, AFingerHeldWhenTheWindowLosesFocusIsCancelledThroughTheSdlBackend) {
  auto sdl = std::make_unique<SdlInput>(1280, 720);
  SdlInput* backend = sdl.get();
  // From here on the events come from the SDL backend, and script is not used again in this test.
  input->SwapBackend(std::move(sdl));
  backend->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  engine.Step();
  // A second frame makes the finger one that was already resting there when the focus goes.
  engine.Step();
  backend->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  engine.Step();
  // The backend drops the finger in the very frame that reports the focus loss. That lets the
  // system show it once more as Canceled and not as Ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(input->hasFocus());
}

TEST_F(DrivingKeysTest, FingersGoneWithTheFocusAreCancelledNotLifted) {
  // Both cases release the pointer in the same way; only the focus flag differs, and that alone
  // decides the phase.
  struct Case {
    bool loseFocus;
    TouchPhase phase;
  } cases[] = {{false, TouchPhase::Ended}, {true, TouchPhase::Canceled}};
  for (const Case& c : cases) {
    script->SetFocus(true);
    // The held mouse stands in for a finger, so no touches need to be scripted.
    script->SetPointer({100, 100}, true);
    engine.Step();
    engine.Step();
    script->SetPointer({100, 100}, false);
    script->SetFocus(!c.loseFocus);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, c.phase) << (c.loseFocus ? "focus lost" : "lifted");
    // Lets the finished touch leave the list, so the next case starts without it.
    engine.Step();
  }
}

}  // namespace
}  // namespace kb
