/*
 * Drives the effect components through a stepped engine and checks the position, scale, colour or
 * rotation they leave behind. Tests load a small JSON scene, advance time with Run or engine.Step,
 * and compare the object with numbers worked out from the component's settings. TweenEffectsTest
 * adds a hide-and-show helper to the shared fixture, and ButtonPressTest builds on it with a
 * canvas holding one button. Objects are found by name, so a test that loads several cases in turn
 * either names each differently or destroys the previous one first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EffectsTestSupport.h"
#include "effects/ButtonClickAnimation.h"
#include "effects/FadeEffectHandler.h"
#include "effects/MoveTweenAnim.h"
#include "effects/Rotateobject.h"
#include "effects/ScaleTweenAnim.h"
#include "effects/TextColorChangingScript.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::test {
namespace {

// An angle as -180..180, so turns either way compare plainly.
float Signed(float degrees) { return std::remainder(degrees, 360.f); }

class TweenEffectsTest : public EffectsTest {
 protected:
  // Hides and shows again, as a page does with its widgets.
  void Reshow(GameObject* g) {
    // Effects here restart on being shown, so the object has to go off first for the second call
    // to be a real change.
    g->SetActive(false);
    g->SetActive(true);
  }
};

TEST_F(TweenEffectsTest, ASlideInStartsADistanceAwayOnItsSideAndEndsAtItsRestPosition) {
  // Each start is the rest position (10, 20) moved 1000 units along one axis: Up gives 20 + 1000 =
  // 1020, Left gives 10 - 1000 = -990.
  struct Case {
    const char* mode;
    Vector3 start;
  } cases[] = {{"Up", {10, 1020, 0}}, {"Down", {10, -980, 0}}, {"Left", {-990, 20, 0}}, {"Right", {1010, 20, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string name = std::string("Slide") + c.mode;
    // Loaded hidden, so the slide begins at the SetActive call below and not during loading.
    Load(R"({"objects": [{"name": ")" + name + R"(", "active": false, "position": [10, 20, 0], "components": [
      {"type": "MoveTweenAnim", "_moveMode": ")" + c.mode + R"(", "moveTime": 0.5, "tweenType": "Linear"}]}]})");
    GameObject* g = Obj(name);
    g->SetActive(true);
    engine.Step();
    Vector3 p = g->transform().localPosition();
    // A linear slide of 1000 units in 0.5 s covers 2 units a millisecond, so a tolerance of 25
    // admits 12.5 ms of travel.
    EXPECT_NEAR(p.x, c.start.x, 25) << "just after showing";
    EXPECT_NEAR(p.y, c.start.y, 25) << "just after showing";
    Run(0.5);
    EXPECT_EQ(g->transform().localPosition(), Vector3(10, 20, 0));
  }
}

TEST_F(TweenEffectsTest, ASlideInLearnsItsRestPositionOnceUnlessItRestsAtTheOrigin) {
  // The two objects differ in where they rest. Away is learned at (0, 50, 0) on its first showing
  // and returns there; Origin rests at the value that also marks "not learned", so its next
  // showing takes whatever position it then has.
  Load(R"({"objects": [
    {"name": "Away", "position": [0, 50, 0], "components": [{"type": "MoveTweenAnim", "moveTime": 0.1}]},
    {"name": "Origin", "components": [{"type": "MoveTweenAnim", "moveTime": 0.1}]}]})");
  Run(0.2);
  for (const char* name : {"Away", "Origin"}) {
    GameObject* g = Obj(name);
    // Anything still tweening would overwrite the position set on the next line.
    Tween::Cancel(g);
    g->transform().SetLocalPosition({300, 300, 0});  // moved elsewhere while shown
    Reshow(g);
    Run(0.2);
  }
  EXPECT_EQ(Obj("Away")->transform().localPosition(), Vector3(0, 50, 0)) << "restored to the learned place";
  EXPECT_EQ(Obj("Origin")->transform().localPosition(), Vector3(300, 300, 0)) << "(0, 0, 0) means not learned";
}

TEST_F(TweenEffectsTest, AGrowInGrowsWidthAndHeightFromNothingEachTimeOrOnlyTheFirstTime) {
  // Every needs 0.1 + 0.3 = 0.4 s to finish and Once 0.3 s, so the 0.45 s run below covers both.
  // Depth is not animated and stays at 1.
  Load(R"({"objects": [
    {"name": "Every", "components": [{"type": "ScaleTweenAnim", "AnimTime": 0.3, "AnimDelay": 0.1,
                                      "DefaultScaleValue": [2, 2, 1]}]},
    {"name": "Once", "components": [{"type": "ScaleTweenAnim", "AnimTime": 0.3, "IsAnimOncePerSceneActive": true}]}]})");
  GameObject* every = Obj("Every");
  GameObject* once = Obj("Once");
  // The size is already zero during the delay, so the object does not flash at full size before it
  // grows.
  ExpectScale(every, 0, 0, 1, "before its delay");
  ExpectScale(once, 0, 0, 1, "at the start");
  Run(0.45);
  ExpectScale(every, 2, 2, 1, "after delay and time");
  ExpectScale(once, 1, 1, 1, "after its time");

  Reshow(every);
  Reshow(once);
  ExpectScale(every, 0, 0, 1, "shown again");
  ExpectScale(once, 1, 1, 1, "shown again");
  // Animcount goes up only for showings that animate: both of them for Every, just the first for
  // Once.
  EXPECT_EQ(every->GetComponent<ScaleTweenAnim>()->Animcount, 2);
  EXPECT_EQ(once->GetComponent<ScaleTweenAnim>()->Animcount, 1);
}

TEST_F(TweenEffectsTest, APulseBreathesBetweenOneAndItsTargetAfterItsDelay) {
  // The authored scale of 3 is there to be replaced: the component resets it to 1 on showing. No
  // target is given, so the 1.1 expected below is the component's default.
  Load(R"({"objects": [{"name": "Pulse", "scale": [3, 3, 1], "components": [{"type": "LoopScaleTweenAnim", "_delay": 0.2}]}]})");
  GameObject* pulse = Obj("Pulse");
  ExpectScale(pulse, 1, 1, 1, "reset when shown");
  Run(0.2);
  // The run ends just where the delay does, so the wider tolerance allows for a pulse that has
  // barely begun.
  ExpectScale(pulse, 1, 1, 1, "still waiting", 0.03f);
  Run(0.5);
  ExpectScale(pulse, 1.1f, 1.1f, 1, "0.5 s into the pulse", 0.005f);
  Run(0.5);
  ExpectScale(pulse, 1, 1, 1, "back after another 0.5 s", 0.005f);
}

TEST_F(TweenEffectsTest, TheFixedPulseShrinksToEightyPercentAndBackInHalfASecondEachWay) {
  Load(R"({"objects": [{"name": "Fixed", "components": [{"type": "pinpongeffects"}]}]})");
  GameObject* fixed = Obj("Fixed");
  Run(0.5);
  ExpectScale(fixed, 0.8f, 0.8f, 1, "0.5 s after its first frame", 0.01f);
  Run(0.25);
  // 0.25 s of the 0.5 s return covers half of the 0.2 gap: 0.8 + 0.1 = 0.9.
  ExpectScale(fixed, 0.9f, 0.9f, 1, "halfway back, linear", 0.01f);
  Run(0.25);
  ExpectScale(fixed, 1, 1, 1, "back", 0.01f);
}

TEST_F(TweenEffectsTest, APingPongAtASpeedTakesTheTimeItsDistanceNeeds) {
  Load(R"({"objects": [{"name": "P", "components": [{"type": "PingPongAnim", "AnimSpeed": 0.5, "ScaleVal": 1.3}]}]})");
  GameObject* g = Obj("P");
  // From (1, 1, 1) to (1.3, 1.3, 1) is 0.3 x sqrt 2 scale units: 0.85 s at 0.5 a second.
  const double oneWay = 0.3 * std::sqrt(2.0) / 0.5;
  Run(oneWay * 0.5);
  // Only an upper bound, which leaves room for easing; a linear move would be near 1.15 here.
  EXPECT_LT(g->transform().localScale().x, 1.29f) << "not there at half the time";
  Run(oneWay * 0.5);
  ExpectScale(g, 1.3f, 1.3f, 1, "at the far end", 0.01f);
  Run(oneWay);
  ExpectScale(g, 1, 1, 1, "back", 0.02f);
}

TEST_F(TweenEffectsTest, FadesStartFromTheirModesOpacityAndEndAtTheAmount) {
  struct Case {
    const char* mode;
    float start, amount;
  } cases[] = {{"FadeIn", 0, 0.8f}, {"fadeOut", 1, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string name = std::string("Fade") + c.mode;
    // The authored opacity, hex 80 or about 0.5, matches neither start value, so the first check
    // shows that the component set it.
    Load(R"({"objects": [{"name": ")" + name + R"(", "rect": {}, "components": [{"type": "Image", "color": "#FF000080"},
      {"type": "FadeEffectHandler", "_fademode": ")" + c.mode + R"(", "fadeAmount": )" + std::to_string(c.amount) +
         R"(, "fadeTime": 0.4, "fadeDelay": 0.1}]}]})");
    auto* image = Get<Image>(name);
    EXPECT_FLOAT_EQ(image->color.a, c.start);
    Run(0.1);
    EXPECT_NEAR(image->color.a, c.start, 0.03f) << "during the delay";
    // Now 0.3 s in, of which 0.1 s was delay, so half of the 0.4 s fade is done: 0.4 on the way to
    // 0.8, and 0.6 on the way down to 0.2.
    Run(0.2);
    EXPECT_NEAR(image->color.a, (c.start + c.amount) / 2, 0.03f) << "halfway, linear";
    Run(0.3);
    EXPECT_FLOAT_EQ(image->color.a, c.amount);
    EXPECT_EQ(image->color.r, 1) << "the colour itself is kept";
  }
}

TEST_F(TweenEffectsTest, AFadeToTransparentRunsOnceFromOneToZero) {
  Load(R"({"objects": [{"name": "Pic", "rect": {}, "components": [{"type": "Image"},
    {"type": "MakeTextureAlphaZero", "mImg_FadeImage": ".", "mf_fadeSpeed": 0.5, "mf_fadeDelay": 0.2}]}]})");
  auto* image = Get<Image>("Pic");
  Run(0.2);
  EXPECT_NEAR(image->color.a, 1, 0.03f);
  // mf_fadeSpeed works as a duration: 0.2 + 0.5 = 0.7 s, inside the 0.8 s run so far. As a rate of
  // 0.5 a second the fade would need 2 s.
  Run(0.6);
  EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(TweenEffectsTest, TheColourCycleStartsATenthAfterShowingPicksFromTheListAndStopsWhenHidden) {
  // White is not in the list, so a label that is still white has not been given a pick.
  Load(R"({"objects": [{"name": "Label", "rect": {}, "components": [{"type": "Text", "color": "#FFFFFFFF"},
    {"type": "TextColorChangingScript", "Colors": ["#FF0000FF", "#00FF00FF", "#0000FFFF"]}]}]})");
  auto* label = Get<Text>("Label");
  const std::set<std::string> allowed = {"#FF0000FF", "#00FF00FF", "#0000FFFF"};
  Run(0.08);
  EXPECT_EQ(label->color, Color::White()) << "nothing before 0.1 s";
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    Run(0.1);
    seen.insert(label->color.ToHex());
  }
  for (auto& c : seen) EXPECT_TRUE(allowed.count(c)) << c;
  // If the three colours are equally likely, thirty picks all alike would have a chance of 1 in 3
  // to the 29th.
  EXPECT_GE(seen.size(), 2u) << "a random pick each tenth";

  Obj("Label")->SetActive(false);
  // Painted white by hand after hiding, so a cycle still running would show itself by overwriting
  // it.
  label->color = Color::White();
  Run(0.5);
  EXPECT_EQ(label->color, Color::White()) << "hidden labels do not cycle";
  Obj("Label")->SetActive(true);
  Run(0.15);
  EXPECT_TRUE(allowed.count(label->color.ToHex())) << "shown again, it cycles again";
}

TEST_F(TweenEffectsTest, TheSpinnerTurnsAboutItsForwardAxisOnGameTime) {
  Load(R"({"objects": [
    {"name": "Cw", "components": [{"type": "Rotateobject", "speed": 90}]},
    {"name": "Ccw", "components": [{"type": "Rotateobject", "speed": 90, "direction": "anticlockwise"}]}]})");
  EXPECT_EQ(Get<Rotateobject>("Ccw")->directionmodifier, -1);
  EXPECT_EQ(Get<Rotateobject>("Cw")->directionmodifier, 1);
  // 90 degrees a second for 0.5 s is 45. The 1.5 degree tolerance equals a sixtieth of a second of
  // turning.
  Run(0.5);
  EXPECT_NEAR(Signed(Obj("Cw")->transform().localEulerAngles().z), 45, 1.5f);
  EXPECT_NEAR(Signed(Obj("Ccw")->transform().localEulerAngles().z), -45, 1.5f);
  Time::SetTimeScale(0);
  // A spinner on unscaled time would turn another 90 degrees here.
  Run(1);
  EXPECT_NEAR(Signed(Obj("Cw")->transform().localEulerAngles().z), 45, 1.5f) << "a paused game stops it";
}

class ButtonPressTest : public TweenEffectsTest {
 protected:
  void LoadButton(bool interactable, bool raycast) {
    // The first flag is wrapped in std::string so that the literals around it can be joined with
    // +; the second can then stay a plain literal.
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Btn", "rect": {"size": [100, 50]}, "components": [
        {"type": "Image", "raycastTarget": )" + std::string(raycast ? "true" : "false") + R"(},
        {"type": "Button", "interactable": )" + (interactable ? "true" : "false") + R"(},
        {"type": "ButtonClickAnimation"}]}]}]})");
    engine.Step();  // its first frame finds its image
    button = Obj("Canvas/Btn");
  }
  // Calls the handler directly, past raycasting and event dispatch, so whatever refuses a press in
  // these tests is the component itself.
  void PointerDown() { button->GetComponent<ButtonClickAnimation>()->OnPointerDown(PointerEvent{}); }
  GameObject* button = nullptr;
};

TEST_F(ButtonPressTest, APressDipsToNinetyFivePercentAndSpringsBackOnItsTimer) {
  LoadButton(true, true);
  // No release is ever sent, so the spring-back below comes from the timer alone.
  PointerDown();
  Run(0.1);
  ExpectScale(button, 0.95f, 0.95f, 1, "after 0.1 s");
  Run(0.15);
  ExpectScale(button, 0.95f, 0.95f, 1, "held until the spring-back starts at 0.25 s");
  Run(0.1);
  ExpectScale(button, 1, 1, 1, "back at 0.35 s");
}

TEST_F(ButtonPressTest, ButtonsThatTakeNoPressesDoNotAnimate) {
  // Each case switches off one condition and leaves the other on, so either one has to be enough
  // to stop the animation.
  struct Case {
    bool interactable, raycast;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "interactable " << c.interactable << ", raycast " << c.raycast);
    // Both cases load a canvas of the same name. The old one must be gone before the next load, or
    // the lookup by path could return the previous button; the step gives the destruction a frame
    // to take effect.
    if (GameObject* old = engine.scenes().active().Find("Canvas")) {
      Destroy(old);
      engine.Step();
    }
    LoadButton(c.interactable, c.raycast);
    PointerDown();
    Run(0.1);
    // At this moment an animated button would stand at 0.95.
    ExpectScale(button, 1, 1, 1, "after a press");
  }
}

TEST_F(ButtonPressTest, AButtonHiddenMidPressComesBackAtFullScale) {
  LoadButton(true, true);
  PointerDown();
  Run(0.1);
  // Hidden at the bottom of the dip. The 0.5 s spent hidden runs past the 0.25 s at which the
  // spring-back would have started.
  button->SetActive(false);
  Run(0.5);
  button->SetActive(true);
  ExpectScale(button, 1, 1, 1, "shown again");
  Run(0.3);
  ExpectScale(button, 1, 1, 1, "no stale tween plays on");
}

}  // namespace
}  // namespace kb::test
