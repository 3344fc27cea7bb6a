// The kinds of tween, their timing, delays, time scale, loops and speed.

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "TweenTestSupport.h"

namespace kb {
namespace {

// For values computed midway, where rounding rules out exact equality; end values are compared
// exactly instead.
bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) { return Vector3::Distance(a, b) < eps; }

// The object sits under a parent at (10, 0, 0), so world and local positions differ.
class TweenKinds : public TweenTest {
 public:  // the case table's lambdas reach in
  // Members are initialised in the order they are declared, so the parent has to stand before the
  // object created under it.
  GameObject* parent = Make("parent", {10, 0, 0});
  GameObject* g = Make("g", {1, 2, 3}, parent);
  // Starts at a value that none of the tweens produce, so a callback that never ran is noticed.
  float lastValue = -1;
};

TEST_F(TweenKinds, EachKindLandsExactlyOnItsEndValueWhenItsTimeIsUp) {
  struct Case {
    std::string name;
    std::function<TweenRef(TweenKinds&)> start;
    std::function<void(TweenKinds&)> check;
  };
  // The "from" kinds end where the object was at the call: local (1, 2, 3) under the parent at x =
  // 10 is (11, 2, 3) in the world.
  const std::vector<Case> cases = {
      {"move world", [](TweenKinds& f) { return Tween::Move(f.g, {5, 6, 7}, 0.5f); },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().position(), Vector3(5, 6, 7)); }},
      {"move local", [](TweenKinds& f) { return Tween::MoveLocal(f.g, {4, 5, 6}, 0.5f); },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().localPosition(), Vector3(4, 5, 6)); }},
      {"move from", [](TweenKinds& f) { return Tween::MoveFrom(f.g, {0, 0, 0}, 0.5f); },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().position(), Vector3(11, 2, 3)); }},
      {"move one local axis", [](TweenKinds& f) { return Tween::MoveAxis(f.g, 1, 9, 0.5f, Space::Self); },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().localPosition(), Vector3(1, 9, 3)); }},
      {"move one world axis from", [](TweenKinds& f) { return Tween::MoveAxisFrom(f.g, 0, -100, 0.5f); },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().position(), Vector3(11, 2, 3)); }},
      {"scale", [](TweenKinds& f) { return Tween::Scale(f.g, {2, 3, 4}, 0.5f); },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().localScale(), Vector3(2, 3, 4)); }},
      {"scale from",
       [](TweenKinds& f) {
         // ScaleFrom takes the current scale as its end, so a scale other than the reset value of
         // one proves that it was picked up.
         f.g->transform().SetLocalScale({1.5f, 1.5f, 1});
         return Tween::ScaleFrom(f.g, {0, 0, 1}, 0.5f);
       },
       [](TweenKinds& f) { EXPECT_EQ(f.g->transform().localScale(), Vector3(1.5f, 1.5f, 1)); }},
      {"rotate", [](TweenKinds& f) { return Tween::Rotate(f.g, {0, 90, 30}, 0.5f); },
       [](TweenKinds& f) {
         EXPECT_EQ(f.g->transform().localRotation(), Quaternion::Euler(0, 90, 30));
       }},
      {"rotate around",
       [](TweenKinds& f) {
         // Starts at 30 degrees about the y axis, so turning by 60 must end at 90. The check
         // allows a small angle because the result is a product of rotations.
         f.g->transform().SetLocalEulerAngles({0, 30, 0});
         return Tween::RotateAround(f.g, Vector3::Up(), 60, 0.5f);
       },
       [](TweenKinds& f) {
         EXPECT_LT(Quaternion::Angle(f.g->transform().localRotation(), Quaternion::Euler(0, 90, 0)), 0.1f);
       }},
      {"value", [](TweenKinds& f) { return Tween::Value(f.g, 2, 8, 0.5f, [&f](float v) { f.lastValue = v; }); },
       [](TweenKinds& f) { EXPECT_EQ(f.lastValue, 8.f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one object, so its whole pose is put back before each of them.
    g->transform().SetLocalPosition({1, 2, 3});
    g->transform().SetLocalRotation(Quaternion::Identity());
    g->transform().SetLocalScale(Vector3::One());
    // The spring passes beyond its target on the way, which makes an exact landing a stricter
    // check than a curve that only approaches it.
    TweenRef ref = c.start(*this).SetEase(Ease::Spring);
    ASSERT_TRUE(ref);
    // 0.5 s is 50 frames: the tween must still run after 49 and be over after the next, neither
    // early nor late.
    Run(49);
    EXPECT_TRUE(ref.running());
    Run(1);
    EXPECT_FALSE(ref.running());
    c.check(*this);
  }
}

TEST_F(TweenKinds, LinearTweensPassThroughProportionalValues) {
  g->transform().SetLocalPosition({0, 0, 0});
  Tween::MoveLocal(g, {10, -20, 0}, 1).SetEase(Ease::Linear);
  Tween::Value(g, 0, 100, 1, [this](float v) { lastValue = v; }).SetEase(Ease::Linear);
  Run(25);
  EXPECT_TRUE(Near(g->transform().localPosition(), {2.5f, -5, 0}));
  EXPECT_NEAR(lastValue, 25, 1e-3f);
  Run(25);
  EXPECT_TRUE(Near(g->transform().localPosition(), {5, -10, 0}));
  EXPECT_NEAR(lastValue, 50, 1e-3f);
}

TEST_F(TweenKinds, RotationTakesTheShortWayRoundEachAxis) {
  g->transform().SetLocalEulerAngles({0, 350, 0});
  Tween::Rotate(g, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Run(25);  // a quarter of 20 degrees past 350, not a quarter of 340 back
  EXPECT_NEAR(g->transform().localEulerAngles().y, 355, 1e-2f);
  Run(50);
  // After 75 frames the turn is 350 + 15 = 365 degrees, which reads back as 5.
  EXPECT_NEAR(g->transform().localEulerAngles().y, 5, 1e-2f);
}

TEST_F(TweenKinds, FromKindsJumpAtTheCallAndHoldThroughTheDelay) {
  g->transform().SetLocalScale({2, 2, 2});
  Tween::ScaleFrom(g, {0, 0, 2}, 0.2f).SetDelay(0.3f);
  Tween::MoveAxisFrom(g, 1, 500, 0.2f, Space::Self).SetDelay(0.3f);
  // No frame has run yet, so the jump to the starting values is made by the call itself and not by
  // the first step.
  EXPECT_EQ(g->transform().localScale(), Vector3(0, 0, 2));
  EXPECT_EQ(g->transform().localPosition(), Vector3(1, 500, 3));
  // Thirty frames use up exactly the 0.3 s delay, and the starting value still holds at its end.
  // The next 20 frames are the whole tween.
  Run(30);
  EXPECT_EQ(g->transform().localScale(), Vector3(0, 0, 2));
  Run(20);
  EXPECT_EQ(g->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(g->transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(TweenKinds, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  g->transform().SetLocalPosition({0, 0, 0});
  TweenRef ref = Tween::MoveLocal(g, {10, 0, 0}, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear);
  Run(10);
  g->transform().SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
  Run(20);
  // The delay ends with this frame and the object has not jumped: its position, 6, becomes the
  // start of the tween.
  EXPECT_EQ(g->transform().localPosition().x, 6);
  Run(10);
  // Half of the 0.2 s from 6 to 10 gives 6 + 4 x 0.5 = 8; a start remembered from the call would
  // give 5.
  EXPECT_NEAR(g->transform().localPosition().x, 8, 1e-4f);
  Run(9);
  EXPECT_TRUE(ref.running());
  Run(1);
  EXPECT_FALSE(ref.running());
  EXPECT_EQ(g->transform().localPosition().x, 10);
}

TEST_F(TweenKinds, TimeScaleZeroHaltsScaledTweensButNotRealTimeOnes) {
  float scaled = -1, real = -1;
  Tween::Value(g, 0, 1, 0.5f, [&](float v) { scaled = v; });
  Tween::Value(g, 0, 1, 0.5f, [&](float v) { real = v; }).SetIgnoreTimeScale();
  // Ten of the 50 frames pass for both tweens. The hundred halted frames then finish only the
  // real-time one, leaving the scaled one 40 to go: 39 and one more.
  Run(10);
  const float halted = scaled;
  Time::SetTimeScale(0);
  Run(100);
  EXPECT_EQ(scaled, halted);
  EXPECT_EQ(real, 1.f);
  // Put back before the test ends, since the scaled tween needs running time to finish.
  Time::SetTimeScale(1);
  Run(39);
  EXPECT_LT(scaled, 1.f);
  Run(1);
  EXPECT_EQ(scaled, 1.f);
}

TEST_F(TweenKinds, LoopsRunTheirLegsAndEndOnTheLastLegsEndValue) {
  struct Case {
    LoopKind kind;
    int count;
    int probeFrame;  // legs of 1 s at 100 frames a second
    float probeValue;
    float endValue;
  };
  // At frame 125 the second leg is a quarter done: ping-pong is going back, 10 - 2.5 = 7.5, while
  // Clamp has begun again, 0 + 2.5. An even number of ping-pong legs ends on the start value, an
  // odd number on the target.
  const Case cases[] = {
      {LoopKind::PingPong, 2, 125, 7.5f, 0},   // on its way back
      {LoopKind::PingPong, 3, 225, 2.5f, 10},  // out again
      {LoopKind::Clamp, 2, 125, 2.5f, 10},     // restarted from the start
      {LoopKind::None, 5, 50, 5, 10},          // a count means nothing without a loop kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    int completions = 0;
    float value = -1;
    const int legs = c.kind == LoopKind::None ? 1 : c.count;
    TweenRef ref = Tween::Value(g, 0, 10, 1, [&](float v) { value = v; })
                       .SetEase(Ease::Linear)
                       .SetLoop(c.kind, c.count)
                       .SetOnComplete([&] { ++completions; });
    Run(c.probeFrame);
    EXPECT_NEAR(value, c.probeValue, 1e-3f);
    // Stops one frame short of the end: two legs probed at frame 125 leave 200 - 125 - 1 = 74
    // frames, up to frame 199.
    Run(legs * 100 - c.probeFrame - 1);
    EXPECT_TRUE(ref.running());
    Run(1);
    EXPECT_EQ(value, c.endValue);
    EXPECT_EQ(completions, 1);
    // Running well past the end shows that completion is reported once for the whole loop and not
    // again.
    Run(300);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenKinds, AnEndlessPingPongNeverCompletes) {
  bool completed = false;
  g->transform().SetLocalScale(Vector3::One());
  TweenRef ref = Tween::Scale(g, {2, 2, 2}, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoop(LoopKind::PingPong)
                     .SetOnComplete([&] { completed = true; });
  Run(1025);  // 20.5 legs: the 21st goes out again
  EXPECT_TRUE(ref.running());
  EXPECT_FALSE(completed);
  // Twenty legs of 50 frames bring the scale back to 1, and 25 frames of the next leg take it
  // halfway to 2.
  EXPECT_TRUE(Near(g->transform().localScale(), {1.5f, 1.5f, 1.5f}));
}

TEST_F(TweenKinds, SpeedSetsTheTimeFromTheDistanceWhenTheTweenStarts) {
  g->transform().SetLocalPosition({0, 0, 0});
  // The speed overrides the 100 s given here. From the first position the distance would be 5
  // units, or 0.5 s, but it is measured only when the delay ends.
  TweenRef ref = Tween::MoveLocal(g, {3, 4, 0}, 100).SetSpeed(10).SetDelay(0.2f);
  Run(10);
  g->transform().SetLocalPosition({0, 4, 0});  // 3 units left to go: 0.3 s
  // A delay of 0.2 s and 0.3 s of movement make 50 frames: 10 have run, so after 39 more the tween
  // must still be going.
  Run(39);
  EXPECT_TRUE(ref.running());
  Run(1);
  EXPECT_FALSE(ref.running());
  EXPECT_EQ(g->transform().localPosition(), Vector3(3, 4, 0));
}

TEST(TweenWithoutSystem, StartingLogsAnErrorAndGivesAnEmptyRef) {
  Engine engine;
  GameObject* g = engine.scenes().Add(std::make_unique<GameObject>("lonely"));
  Log::ClearHistory();
  // The setters are chained onto an empty reference, which has to accept them quietly, and the
  // callback fails the test if it is ever called.
  TweenRef ref = Tween::Scale(g, {2, 2, 2}, 0.5f).SetDelay(1).SetOnComplete([] { FAIL(); });
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ref.running());
  EXPECT_TRUE(Log::HistoryContains("no tween system is running"));
  // A frame is stepped to show that nothing was queued: the scale stays at one.
  engine.Step();
  EXPECT_EQ(g->transform().localScale(), Vector3::One());
  EXPECT_EQ(Tween::RunningCount(), 0);
}

}  // namespace
}  // namespace kb
