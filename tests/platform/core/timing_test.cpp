/*
 * Runs timed calls and coroutines on frames of 0.01 s, so that a delay can be counted in frames. A
 * Timer component counts its calls and notes the time or frame number at which a coroutine
 * resumes; the tests start work on it, step the engine with Run and read those two members. In
 * between they change the time scale, suspend the engine, or cancel, deactivate and destroy, to
 * see which waits go on.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace kb {
namespace {

class Timer : public Component {
 public:
  int calls = 0;
  // The unit depends on the coroutine: Waits stores seconds, Steps stores frame numbers.
  std::vector<double> resumedAt;
  void Tick() { ++calls; }
  void Chain() {
    ++calls;
    Invoke(&Timer::Tick, 0);  // a zero delay runs right after this handler
  }
  // The waits run one after the other on different clocks: the real-time wait does not begin until
  // the scaled one is over.
  Routine Waits(float scaled, float real) {
    co_await WaitForSeconds(scaled);
    resumedAt.push_back(Time::timeAsDouble());
    co_await WaitForSecondsRealtime(real);
    resumedAt.push_back(Time::realtimeSinceStartup());
  }
  Routine Steps() {
    resumedAt.push_back(Time::frameCount());
    co_await NextFrame();
    resumedAt.push_back(Time::frameCount());
    // Steps stays suspended until Child has finished, which takes two more frames.
    co_await Child();
    resumedAt.push_back(Time::frameCount());
  }
  Routine Child() {
    co_await NextFrame();
    co_await NextFrame();
  }
};

class TimingTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{0.01}};
  // Built from engine, so engine must stay declared above it: members are initialised in order of
  // declaration.
  Timer* timer = engine.scenes().Add(std::make_unique<GameObject>("T"))->AddComponent<Timer>();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
};

TEST_F(TimingTest, TimedCallRunsAtItsDelayAndCanBeCancelled) {
  timer->Invoke(&Timer::Tick, 0.5f);
  // 49 frames make 0.49 s, just short of the delay; the 50th reaches 0.5 s.
  Run(49);
  EXPECT_EQ(timer->calls, 0);
  Run(1);
  EXPECT_EQ(timer->calls, 1);
  timer->Invoke(&Timer::Tick, 0.1f);
  EXPECT_TRUE(timer->IsInvoking(&Timer::Tick));
  timer->CancelInvoke(&Timer::Tick);
  Run(20);
  EXPECT_EQ(timer->calls, 1);
}

TEST_F(TimingTest, ZeroDelayRunsInTheSameFrameAfterTheHandler) {
  timer->Invoke(&Timer::Chain, 0);
  Run(1);
  EXPECT_EQ(timer->calls, 2);
}

TEST_F(TimingTest, TimedCallsAndScaledWaitsStandStillAtTimeScaleZero) {
  timer->Invoke(&Timer::Tick, 0.1f);
  timer->StartCoroutine(timer->Waits(0.1f, 0.1f));
  Time::SetTimeScale(0);
  Run(100);
  EXPECT_EQ(timer->calls, 0);
  EXPECT_TRUE(timer->resumedAt.empty());
  Time::SetTimeScale(1);
  Run(10);
  EXPECT_EQ(timer->calls, 1);
  // The scaled wait ends within these 10 frames, and its real-time successor has only just begun,
  // so there is one entry and not two.
  ASSERT_EQ(timer->resumedAt.size(), 1u);
  Time::SetTimeScale(0);  // a real-time wait goes on
  Run(10);
  ASSERT_EQ(timer->resumedAt.size(), 2u);
}

// A game in the background (another app's screen on top) keeps its frames for input and drawing,
// but nothing of the game moves: not even real-time waits, which resume once it is back.
TEST_F(TimingTest, ASuspendedGameStandsStillWhileRealTimeRunsOn) {
  class Counter : public Component {
   public:
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
  };
  auto* counter = engine.scenes().Add(std::make_unique<GameObject>("C"))->AddComponent<Counter>();
  // Lets the counter get past its first frame, which has no physics step, before the starting
  // values are taken.
  Run(2);
  timer->Invoke(&Timer::Tick, 0.05f);
  timer->StartCoroutine(timer->Waits(0.0f, 0.05f));
  const int updates = counter->updates, fixed = counter->fixed;
  const double time = Time::timeAsDouble(), real = Time::realtimeSinceStartup();
  const int frame = Time::frameCount();
  engine.SetSuspended(true);
  Run(100);
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(counter->fixed, fixed);
  EXPECT_EQ(timer->calls, 0);
  // The zero wait may or may not have finished before the suspension, so one entry is allowed. A
  // second would mean that the real-time wait ended while suspended.
  EXPECT_TRUE(timer->resumedAt.size() <= 1u);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), time);
  EXPECT_NEAR(Time::realtimeSinceStartup(), real + 1.0, 1e-6);
  EXPECT_EQ(Time::frameCount(), frame + 100);
  engine.SetSuspended(false);
  // 6 frames make 0.06 s, enough for both the 0.05 s call and the 0.05 s wait.
  Run(6);
  EXPECT_EQ(counter->updates, updates + 6);
  EXPECT_GT(counter->fixed, fixed);
  EXPECT_EQ(timer->calls, 1);
  EXPECT_EQ(timer->resumedAt.size(), 2u);
}

TEST_F(TimingTest, RoutinesStepByFrameAndAwaitChildren) {
  timer->StartCoroutine(timer->Steps());
  Run(5);
  ASSERT_EQ(timer->resumedAt.size(), 3u);
  EXPECT_EQ(timer->resumedAt[0], 0);  // ran at once, before the first frame
  EXPECT_EQ(timer->resumedAt[1], 1);
  // Resumed at frame 1, plus the child's two frames, gives 3 at the earliest.
  EXPECT_GE(timer->resumedAt[2], 3);
}

TEST_F(TimingTest, DeactivationStopsRoutinesButNotTimedCalls) {
  timer->StartCoroutine(timer->Waits(0.1f, 0.1f));
  timer->Invoke(&Timer::Tick, 0.1f);
  timer->gameObject()->SetActive(false);
  Run(30);
  EXPECT_TRUE(timer->resumedAt.empty());
  EXPECT_EQ(timer->calls, 1);
  timer->gameObject()->SetActive(true);
  Run(30);
  EXPECT_TRUE(timer->resumedAt.empty());  // stopped for good, not paused
}

TEST_F(TimingTest, StoppedByHandleAndWithItsOwner) {
  RoutineHandle h = timer->StartCoroutine(timer->Waits(0.1f, 0.1f));
  timer->StopCoroutine(h);
  Run(30);
  EXPECT_TRUE(timer->resumedAt.empty());
  timer->StartCoroutine(timer->Waits(0.1f, 0.1f));
  timer->Invoke(&Timer::Tick, 0.1f);
  // Destroyed with a coroutine and a timed call both pending. The test reads nothing from timer
  // after this.
  Destroy(timer->gameObject());
  Run(30);  // nothing runs on the dead component (ASan would catch a use after free)
}

}  // namespace
}  // namespace kb
