// Callbacks, cancelling, objects that die under their tweens, and the popup timing.

#include <vector>

#include "platform/core/SceneManager.h"
#include "TweenTestSupport.h"

namespace kb {
namespace {

class TweenCallbacks : public TweenTest {
 protected:
  // These initialisers run after the TweenTest base is constructed, so the engine already exists
  // when Make uses it.
  GameObject* g = Make("g");
  GameObject* other = Make("other");
};

TEST_F(TweenCallbacks, AValueTweenReportsEveryFrameFromItsStartValueToExactlyItsEnd) {
  std::vector<float> values;
  float progress = -1;
  int completions = 0;
  // Starting from inside an Update puts the tweens ahead of that frame's tween step, so a first
  // report with no progress is due in the same frame.
  DuringNextFrame([&] {
    Tween::Value(g, 3, 7, 0.1f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::OutCubic)
        .SetOnComplete([&] { ++completions; });
    Tween::Move(other, {1, 1, 1}, 0.1f).SetOnUpdate([&](float p) { progress = p; });
  });
  Run(1);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], 3.f);  // the frame it was started in
  EXPECT_EQ(progress, 0.f);
  Run(20);
  // 0.1 s at 0.01 s a frame is ten steps, plus the report of the start value: 11 in all. The
  // remaining frames of the run must add none.
  ASSERT_EQ(values.size(), 11u);
  // The values must rise strictly, so a repeated report of the same value would fail too.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  EXPECT_EQ(values.back(), 7.f);
  EXPECT_EQ(progress, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenCallbacks, CancellingAnObjectDropsAllItsTweensSilently) {
  int callbacks = 0;
  Tween::Scale(g, {2, 2, 2}, 0.5f).SetOnComplete([&] { ++callbacks; });
  // After ten frames, 0.1 s, this tween is still waiting out its delay, so cancelling has to reach
  // waiting tweens as well as moving ones.
  Tween::Value(g, 0, 1, 0.5f, [&](float) { ++callbacks; }).SetDelay(0.2f);
  TweenRef kept = Tween::Scale(other, {2, 2, 2}, 0.5f);
  TweenRef single = Tween::Move(other, {5, 0, 0}, 0.5f).SetOnComplete([&] { ++callbacks; });
  Run(10);
  const Vector3 halfway = g->transform().localScale();
  Tween::Cancel(g);
  // Cancelling through the reference removes one tween only. The scale on the same object goes on,
  // which is why one tween is still counted.
  single.Cancel();
  EXPECT_FALSE(Tween::IsTweening(g));
  EXPECT_TRUE(Tween::IsTweening(other));
  EXPECT_EQ(Tween::RunningCount(), 1);
  Run(100);
  EXPECT_EQ(callbacks, 0);
  // Cancelling freezes the object where it was, neither jumping to the end value nor going back to
  // the start.
  EXPECT_EQ(g->transform().localScale(), halfway);
  EXPECT_EQ(other->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(kept.running());
}

TEST_F(TweenCallbacks, CallbacksMayStartAndCancelTweensOfTheirOwnObject) {
  // A press animation: shrink, then on completion grow back on the same object.
  Tween::Scale(g, {0.5f, 0.5f, 0.5f}, 0.1f).SetOnComplete([this] {
    // This cancels everything on the object from within the completion of one of its own tweens.
    // The tween started on the next line must survive it.
    Tween::Cancel(g);
    Tween::Scale(g, {3, 3, 3}, 0.1f).SetEase(Ease::Linear);
  });
  // An update that stops everything on its object, itself and a later tween included.
  int afterCancel = 0;
  bool completed = false;
  Tween::Value(other, 0, 1, 1, [this](float v) {
    if (v > 0.2f) Tween::Cancel(other);
  }).SetOnComplete([&] { completed = true; });
  Tween::Value(other, 0, 1, 1, [&](float) { ++afterCancel; });
  Run(10);
  EXPECT_EQ(g->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  Run(5);
  // The second tween runs from 0.5 to 3, so after five of its ten frames it is at 0.5 + 2.5 x 0.5
  // = 1.75.
  EXPECT_NEAR(g->transform().localScale().x, 1.75f, 1e-4f);
  Run(5);
  EXPECT_EQ(g->transform().localScale(), Vector3(3, 3, 3));
  // The count read after frame 20 must already be final: the hundred frames that follow may bring
  // no further report from the second tween.
  const int seenBeforeCancel = afterCancel;
  Run(100);
  EXPECT_EQ(afterCancel, seenBeforeCancel);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenCallbacks, ADestroyedObjectsTweensVanishWithoutCallbacks) {
  // The child hangs below g, so destroying g takes the child and its tweens along.
  GameObject* child = Make("child", {}, g);
  int callbacks = 0;
  Tween::Scale(g, {2, 2, 2}, 0.5f).SetOnComplete([&] { ++callbacks; });
  Tween::MoveLocal(child, {1, 0, 0}, 0.5f).SetOnUpdate([&](float) { ++callbacks; });
  // Without a count the ping-pong has no end of its own, so a running count of zero later shows
  // that it was dropped.
  Tween::Value(child, 0, 1, 0.5f, [&](float) { ++callbacks; }).SetLoop(LoopKind::PingPong);
  Tween::Scale(other, {2, 2, 2}, 0.5f);
  Run(10);
  // The ten frames before this did report progress. From here on nothing may, including the frame
  // in which g still awaits its removal.
  callbacks = 0;
  Destroy(g);  // freed at the end of the next frame
  Run(1);
  Run(60);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Tween::RunningCount(), 0);
  EXPECT_EQ(other->transform().localScale(), Vector3(2, 2, 2));
}

// A menu page brings its parts in one after another, each scaling up with a spring.
class PopupParts : public Component {
 public:
  std::vector<GameObject*> parts;
  std::vector<double> finishedAt;

  // The loop over `parts` stays open across the waits, so the vector must be filled before the
  // first frame and left unchanged until the routine ends.
  Routine Enter() {
    for (GameObject* part : parts) {
      Tween::Scale(part, Vector3::One(), 0.65f).SetEase(Ease::Spring).SetOnComplete([this] {
        finishedAt.push_back(Time::timeAsDouble());
      });
      co_await WaitForSeconds(0.1f);
    }
  }

 protected:
  void Start() override { StartCoroutine(Enter()); }
};

class PopupTiming : public TweenTest {
 protected:
  PopupTiming() : TweenTest(1.0 / 60) {}
};

TEST_F(PopupTiming, PartsStartedATenthApartFinishTheirSpringsAtTheirOwnFrames) {
  auto* page = Make("page")->AddComponent<PopupParts>();
  for (const char* name : {"a", "b", "c"}) {
    GameObject* part = Make(name, {}, page->gameObject());
    // The tween scales from the current value, so the parts have to be at zero before the first
    // frame runs.
    part->transform().SetLocalScale(Vector3::Zero());
    page->parts.push_back(part);
  }
  float largest = 0;
  // 0.65 s at 60 frames a second is 39 steps. The first part starts in frame 1 and ends in frame
  // 40, so after 39 frames it is not yet at its end.
  for (int frame = 1; frame <= 39; ++frame) {
    Run(1);
    largest = std::max(largest, page->parts[0]->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.f);  // the spring overshoots on the way
  EXPECT_NE(page->parts[0]->transform().localScale(), Vector3::One());
  Run(13);
  // Started at frames 1, 7 and 13 (the routine's first frame, then every 0.1 s).
  ASSERT_EQ(page->finishedAt.size(), 3u);
  // 0.1 s is six frames, so the starts at 1, 7 and 13 plus 39 steps give 40, 46 and 52, the last
  // being the 39 + 13 frames run above.
  const double expected[] = {40 / 60.0, 46 / 60.0, 52 / 60.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(page->finishedAt[i], expected[i], 1e-9);
    EXPECT_EQ(page->parts[i]->transform().localScale(), Vector3::One());
  }
}

}  // namespace
}  // namespace kb
