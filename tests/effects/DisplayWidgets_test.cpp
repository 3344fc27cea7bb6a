/*
 * Checks small display widgets by loading them from scene text and stepping a headless engine in
 * fixed frames: a toast, the same toast with a fade that removes it, a switch of the display mode
 * at first launch, and a frame-rate label. Messages reach the toast through its static Instance,
 * and the results are read from the scene objects. The display tests instead read the recorded
 * Display requests and the stored settings, which are static state, so their fixture clears the
 * former and installs a settings file of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EffectsTestSupport.h"
#include "effects/FPS_count.h"
#include "effects/ScaleTweenAnim.h"
#include "effects/ToastHandler.h"
#include "platform/core/Display.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kb::test {
namespace {

// A stored-settings file of its own for one test, installed for the game code.
class ScratchPrefs {
 public:
  // mkdtemp replaces the six X's in place, so it needs the writable buffer of `pattern`, which
  // afterwards holds the real folder name. If it fails, dir_ stays empty and the destructor
  // removes nothing.
  ScratchPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kb-effects-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    Reopen();
  }
  // Prefs holds a plain pointer to the store, so it is detached before the store is destroyed. The
  // folder goes last, through the overload that reports by error code, so that nothing is thrown
  // from a destructor.
  ~ScratchPrefs() {
    Prefs::Use(nullptr);
    store_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  // A later launch: the same file, opened again.
  void Reopen() {
    // The old store is closed before the file is opened again, so the new one sees only what
    // really reached the disk.
    Prefs::Use(nullptr);
    store_.reset();
    store_ = SettingsStore::Open(dir_);
    Prefs::Use(store_.get());
  }

 private:
  std::string dir_;
  std::unique_ptr<SettingsStore> store_;
};

// A toast with a grow-in of 0.4 seconds and no fade, so that its text and its appearance can be
// checked without anything hiding it.
class ToastTest : public EffectsTest {
 protected:
  void SetUp() override {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Toast", "rect": {"size": [600, 60]}, "components": [
        {"type": "ToastHandler", "ToastTxt": "./Msg"}, {"type": "ScaleTweenAnim", "AnimTime": 0.4}],
       "children": [{"name": "Msg", "rect": {}, "components": [{"type": "Text", "text": "authored"}]}]}]}]})");
    toast = Obj("Canvas/Toast");
  }
  GameObject* toast = nullptr;
};

// The scene text leaves the toast active, so it must have hidden itself, and it must still be
// reachable through Instance while inactive.
TEST_F(ToastTest, TheToastRegistersAndHidesWhenCreated) {
  EXPECT_FALSE(toast->activeSelf());
  ASSERT_TRUE(ToastHandler::Instance);
  EXPECT_EQ(ToastHandler::Instance.get(), toast->GetComponent<ToastHandler>());
}

TEST_F(ToastTest, ANewMessageReplacesTheTextAndReplaysTheAppearance) {
  ToastHandler::Instance->ShowToast("Reward ad not available now");
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_EQ(Get<Text>("Canvas/Toast/Msg")->text, "Reward ad not available now");
  Run(0.3);
  EXPECT_GT(toast->transform().localScale().x, 0.5f) << "grown most of the way";

  ToastHandler::Instance->ShowToast("500 coins added");
  EXPECT_EQ(Get<Text>("Canvas/Toast/Msg")->text, "500 coins added");
  // The second message arrives while the toast is still up, and the scale must drop back to zero
  // at once. Only x and y grow; z is 1 from the start.
  ExpectScale(toast, 0, 0, 1, "the grow-in starts again");
  Run(0.4);
  ExpectScale(toast, 1, 1, 1, "and ends");
}

// Ten seconds pass without the toast going away. Hiding it is the work of the fade that the next
// fixture adds.
TEST_F(ToastTest, TheToastHasNoTimerOfItsOwn) {
  ToastHandler::Instance->ShowToast("hello");
  Run(10);
  EXPECT_TRUE(toast->activeInHierarchy());
}

// The toast as the boot scene lays it out: its box and its text fade out after their time and
// the toast then leaves the screen.
class FadingToastTest : public EffectsTest {
 protected:
  void SetUp() override {
    // Left without its closing brace on purpose: the box adds hideWhenFaded before closing it, and
    // the text closes it as it is. Both thus share one timing, fading from 2 to 2.5 seconds.
    const std::string fade =
        R"({"type": "FadeEffectHandler", "_fademode": "fadeOut", "fadeAmount": 0, "fadeTime": 0.5, "fadeDelay": 2)";
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Toast", "rect": {"size": [600, 60]}, "components": [
        {"type": "Image", "color": "#000000FF"}, {"type": "ToastHandler", "ToastTxt": "./Msg"},
        )" + fade + R"(, "hideWhenFaded": true}],
       "children": [{"name": "Msg", "rect": {}, "components": [{"type": "Text", "text": ""}, )" +
         fade + "}]}]}]}]}");
    toast = Obj("Canvas/Toast");
    box = Get<Image>("Canvas/Toast");
    text = Get<Text>("Canvas/Toast/Msg");
  }
  GameObject* toast = nullptr;
  Image* box = nullptr;
  Text* text = nullptr;
};

// The checks fall at 1.9 seconds, before the fade; at 2.25, halfway through it; and at 2.55, just
// after its end. The second message must bring back both the toast and the full alpha that the
// fade took away.
TEST_F(FadingToastTest, AToastShowsForItsTimeThenFadesAndLeavesTheScreen) {
  ToastHandler::Instance->ShowToast("Reward ad not available now");
  Run(1.9);
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_FLOAT_EQ(box->alpha(), 1);
  EXPECT_FLOAT_EQ(text->alpha(), 1);
  Run(0.35);
  EXPECT_LT(text->alpha(), 0.9f) << "the text fades with its box";
  EXPECT_GT(text->alpha(), 0.1f);
  EXPECT_NEAR(box->alpha(), text->alpha(), 1e-4);
  Run(0.3);
  EXPECT_FALSE(toast->activeInHierarchy()) << "gone once faded out";

  ToastHandler::Instance->ShowToast("500 coins added");
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_FLOAT_EQ(box->alpha(), 1) << "a new toast shows in full";
  EXPECT_FLOAT_EQ(text->alpha(), 1);
}

// At 2.3 seconds the first fade has 0.2 left, so an old fade still running would hide the second
// message early. Its time starts over instead: full at 1.9 after it, gone by 2.6.
TEST_F(FadingToastTest, ANewMessageDuringTheFadeShowsForItsWholeTimeAgain) {
  ToastHandler::Instance->ShowToast("first");
  Run(2.3);
  ToastHandler::Instance->ShowToast("second");
  Run(1.9);
  EXPECT_TRUE(toast->activeInHierarchy());
  EXPECT_FLOAT_EQ(text->alpha(), 1);
  EXPECT_EQ(text->text, "second");
  Run(0.7);
  EXPECT_FALSE(toast->activeInHierarchy());
}

class FullScreenTest : public EffectsTest {
 protected:
  FullScreenTest() { Display::ClearRequests(); }
  ~FullScreenTest() override { Display::ClearRequests(); }
  void Launch() { Load(R"({"objects": [{"name": "Display", "components": [{"type": "FullScreenController"}]}]})"); }
  // Declared in the derived fixture, so it is built after the engine and destroyed before it. The
  // stored settings are in place before a test calls Launch.
  ScratchPrefs prefs;
};

// Frames are 10 ms, so the checks fall at 0.98 and 1.03 seconds, on either side of the second. The
// key is absent right after the launch and is 1 once full screen has been asked for again.
TEST_F(FullScreenTest, TheFirstLaunchLeavesFullScreenAndEntersItAgainASecondLater) {
  Launch();
  EXPECT_EQ(Display::Requests(), std::vector<std::string>{"fullscreen off"});
  EXPECT_FALSE(Prefs::HasKey("EnableFullScreen"));
  Run(0.98);
  EXPECT_EQ(Display::Requests().size(), 1u) << "not before a second";
  Run(0.05);
  EXPECT_EQ(Display::Requests(), (std::vector<std::string>{"fullscreen off", "fullscreen on"}));
  EXPECT_EQ(Prefs::GetInt("EnableFullScreen"), 1);
}

TEST_F(FullScreenTest, LaterLaunchesLeaveTheDisplayModeAlone) {
  Launch();
  Run(1.1);
  // Stands for a new launch: the mark must have been written to the file to be found now. The old
  // object is then destroyed, so that a request recorded later can only come from the second one.
  prefs.Reopen();
  Display::ClearRequests();
  Destroy(Obj("Display"));
  engine.Step();

  Launch();
  Run(2);
  EXPECT_TRUE(Display::Requests().empty());
  EXPECT_EQ(Prefs::GetInt("EnableFullScreen"), 1);
}

class FrameCounterTest : public EffectsTest {
 protected:
  // Loads the scene in the constructor, so a derived fixture can choose another frame length. The
  // path \".\" points the counter at the Text on its own object.
  explicit FrameCounterTest(double frame = 1.0 / 60.0) : EffectsTest(frame) {
    Load(R"({"objects": [{"name": "Fps", "rect": {}, "components": [{"type": "Text"},
      {"type": "FPS_count", "mText_fpsDisplay": "."}]}]})");
    label = Get<Text>("Fps");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Text* label = nullptr;
};

// The very first frame already writes a count of 1. The next interval needs a full second, so 59
// more frames change nothing and the 60th, frame 61 in all, shows 60.
TEST_F(FrameCounterTest, TheFirstFrameClosesAnIntervalAndASteadySixtyReadsSixty) {
  Frames(1);
  EXPECT_EQ(label->text, "FPS: 1");
  Frames(59);
  EXPECT_EQ(label->text, "FPS: 1") << "until a whole second has passed";
  Frames(1);
  EXPECT_EQ(label->text, "FPS: 60");
  Frames(60 * 5);
  EXPECT_EQ(label->text, "FPS: 60") << "and stays there";
}

class SlowFrameCounterTest : public FrameCounterTest {
 protected:
  SlowFrameCounterTest() : FrameCounterTest(1.0 / 30.0) {}
};

TEST_F(SlowFrameCounterTest, ThirtyFramesASecondReadThirtyAndAPausedGameStillCounts) {
  // One frame for the first interval and thirty for a full second at 1/30 each.
  Frames(31);
  EXPECT_EQ(label->text, "FPS: 30");
  Time::SetTimeScale(0);
  Frames(30 * 3);
  EXPECT_EQ(label->text, "FPS: 30");
}

}  // namespace
}  // namespace kb::test
