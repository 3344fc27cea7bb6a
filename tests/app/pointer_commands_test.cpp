/*
 * Drives pointer, scroll and axis commands through the runner and reads their effect back from
 * inside the game. PointerProbe samples the input in Update and is registered with named fields,
 * which is how the scripts' `expect field` lines reach it. Frames therefore have to run between a
 * command and its check. The last test turns to the commands that compare rotation, scale and
 * sprite.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"

namespace {

// Remembers what the input looked like on the last frame.
class PointerProbe : public kb::Component {
 public:
  // `touches`, `mouseX` and `horizontal` hold the latest frame only; `scroll` and `travelled` add
  // up over frames, and `mostTouches` keeps the peak.
  int presses = 0, touches = 0, mostTouches = 0;
  float mouseX = 0, scroll = 0, horizontal = 0, travelled = 0;
  void Press() { ++presses; }
  void Update() override {
    touches = kb::Input::touchCount();
    mostTouches = std::max(mostTouches, touches);
    mouseX = kb::Input::GetAxis("Mouse X");
    // Summed so that a scroll lasting one frame is still seen after `frames 2`; one delivered
    // twice would show as 5 instead of 2.5.
    scroll += kb::Input::GetAxis("Mouse ScrollWheel");
    horizontal = kb::Input::GetAxis("Horizontal");
    for (const kb::Touch& t : kb::Input::touches()) travelled += t.deltaPosition.x;
  }
};

KB_REGISTER_COMPONENT(PointerProbe) {
  r.Field("presses", &PointerProbe::presses)
      .Field("touches", &PointerProbe::touches)
      .Field("mostTouches", &PointerProbe::mostTouches)
      .Field("mouseX", &PointerProbe::mouseX)
      .Field("scroll", &PointerProbe::scroll)
      .Field("horizontal", &PointerProbe::horizontal)
      .Field("travelled", &PointerProbe::travelled)
      .Operation("Press", &PointerProbe::Press);
}

struct Result {
  int code;
  std::string err;
};

// Puts `start` before the text, so each script begins with a running game.
Result RunScript(const std::string& text) {
  kb::app::RunnerOptions options;
  options.host.dataRoots = {KB_TEST_FIXTURES_DIR "/pointer"};
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText("start\n" + text, options, out, err);
  return {code, err.str()};
}

// The press count stays at 1 after the second gesture because a press needs both its down and its
// up on the button.
TEST(PointerCommands, APointerPressOnAButtonPressesIt) {
  Result r = RunScript(R"(
    pointer down 640 360
    frames 2
    pointer up
    frames 2
    expect field PointerProbe.presses 1
    # pressed off the button, released on it: no press
    pointer down 10 10
    frames 1
    pointer move 640 360
    frames 1
    pointer up
    frames 2
    expect field PointerProbe.presses 1
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The last number is the finger's id, which lets `pointer up 1` lift one finger while the other
// stays down.
TEST(PointerCommands, FingersAreHeldTogetherAndLiftedOneByOne) {
  Result r = RunScript(R"(
    pointer down 100 100 1
    pointer down 300 100 2
    frames 2
    expect field PointerProbe.touches 2
    pointer up 1
    frames 2
    expect field PointerProbe.touches 1
    pointer up 2
    frames 2
    expect field PointerProbe.touches 0
    expect field PointerProbe.mostTouches 2
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

// From x 100 to 500 the per-frame moves must add up to 400, whatever the split over the 8 steps.
// The finger is seen as gone one frame later.
TEST(PointerCommands, ADragMovesTheFingerAlongItsLineAndLiftsIt) {
  Result r = RunScript(R"(
    pointer drag 100 300 500 300 8
    expect field PointerProbe.travelled 400
    frames 1
    expect field PointerProbe.touches 0
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(PointerCommands, ScrollAndAxesReachTheGame) {
  Result r = RunScript(R"(
    scroll 2.5
    frames 2
    expect field PointerProbe.scroll 2.5
    axis Horizontal -0.5
    frames 1
    expect field PointerProbe.horizontal -0.5
    axis Horizontal off
    frames 1
    expect field PointerProbe.horizontal 0
    axis "Mouse X" 3
    frames 1
    expect field PointerProbe.mouseX 3
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Turns of 90 and -270 degrees are the same rotation, so both must match.
TEST(PointerCommands, RotationScaleAndSpriteHoldOrNameWhatTheyFound) {
  EXPECT_EQ(RunScript("expect rotation Turned 0 90 0 0.1\nexpect rotation Turned 0 -270 0 0.1\n"
                      "expect scale Turned 2 1 0.5 0.001\nexpect sprite Canvas/Go button\n").code,
            0);
  struct Case {
    const char* line;
    const char* says;
  };
  // The last number of a rotation or scale line is the tolerance: 80 against 90 is 10 off, beyond
  // the 5 allowed.
  for (const Case& c : {Case{"expect rotation Turned 0 80 0 5", "got (0, 90, 0)"},
                        Case{"expect rotation Nowhere 0 0 0 1", "no such object"},
                        Case{"expect scale Turned 2 1 1 0.01", "got (2, 1, 0.5)"},
                        Case{"expect sprite Canvas/Go panel", "got \"button\""},
                        Case{"expect sprite Turned panel", "to have an image"}}) {
    Result r = RunScript(std::string(c.line) + "\n");
    EXPECT_EQ(r.code, 1) << c.line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << ": " << r.err;
  }
  // A missing coordinate and a drag of zero steps are refused as malformed, hence 2 and not 1.
  EXPECT_EQ(RunScript("pointer down 1\n").code, 2);
  EXPECT_EQ(RunScript("pointer drag 0 0 1 1 0\n").code, 2);
}

}  // namespace
