/*
 * Exercises the local services behind the game: the main-loop queue, the analytics and crash logs,
 * the ad networks and the social SDK. The log tests write to a temporary directory and read the
 * files back line by line. Ad tests collect callbacks in a Recorder and compare their order; the
 * scripted network moves only when told to, while the local one follows the engine's clock and
 * puts real objects on screen. Time there advances by stepping the engine, not by waiting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kb-services-XXXXXX").string();
    // mkdtemp fills in the pattern and returns it, so the path is the directory just created.
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A line that is not complete JSON makes parse throw, so a split or half-written event fails the
// test. A missing file gives an empty list.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

// ---- main-loop queue ----------------------------------------------------------------------

TEST(MainLoopQueue, WorkPostedFromAnotherThreadWaitsForTheDrainAndRunsInOrder) {
  // Created on the test's thread, which thereby counts as the main one.
  kb::MainLoopQueue queue;
  std::vector<int> ran;
  std::thread worker([&] {
    EXPECT_FALSE(queue.OnMainThread());
    // From another thread this queues just as Post does; on the main thread, as at the end of the
    // test, it runs the work at once.
    queue.RunOnMainLoop([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); });
  });
  worker.join();
  // The worker has only handed over its work. The vector is changed by Drain on this thread, so it
  // needs no lock.
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.pending(), 2u);
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  queue.RunOnMainLoop([&] { ran.push_back(3); });  // on the main thread: at once
  EXPECT_EQ(ran.back(), 3);
}

TEST(MainLoopQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  kb::MainLoopQueue queue;
  int runs = 0;
  queue.Post([&] {
    runs++;
    // Work queued from inside a drain is left for the next one; otherwise work that posts itself
    // again would keep Drain from returning.
    queue.Post([&] { runs++; });
  });
  queue.Drain();
  EXPECT_EQ(runs, 1);
  queue.Drain();
  EXPECT_EQ(runs, 2);
}

// ---- analytics and crash reports ------------------------------------------------------------

TEST(LocalAnalytics, EachEventIsOneJsonLineWithItsParameters) {
  TempDir dir;
  kb::LocalAnalytics analytics(dir.path.string());
  analytics.LogEvent("Dropped", {});  // collection not on yet
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("Admob_INT_Request", {{"", ""}});
  // The line break has to be escaped in the file, or this one event would take up two lines and
  // ReadLines would fail on the first.
  analytics.LogEvent("quote\"and\nnewline", {{"level", "3"}});
  auto lines = ReadLines(dir.path / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "Admob_INT_Request");
  EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"([{"name":"","value":""}])"));
  EXPECT_EQ(lines[1]["event"], "quote\"and\nnewline");
  EXPECT_EQ(lines[1]["params"][0]["value"], "3");
  EXPECT_EQ(analytics.EventCount("Admob_INT_Request"), 1);
  // An event refused while collection is off is not counted either.
  EXPECT_EQ(analytics.EventCount("Dropped"), 0);
  // A later run appends to the same file.
  kb::LocalAnalytics again(dir.path.string());
  // Collection starts off for each new object, whatever an earlier one was set to.
  again.SetAnalyticsCollectionEnabled(true);
  again.LogEvent("Second", {});
  EXPECT_EQ(ReadLines(dir.path / "analytics.jsonl").size(), 3u);
}

TEST(LocalAnalytics, AFullLogMovesAsideAndNoLineIsSplit) {
  TempDir dir;
  // The last argument caps the log at 400 bytes, little enough for ten events to overflow it.
  kb::LocalAnalytics analytics(dir.path.string(), kb::DependencyStatus::Available, 400);
  analytics.SetAnalyticsCollectionEnabled(true);
  for (int i = 0; i < 10; ++i) analytics.LogEvent("Admob_BAN_Show", {{"", ""}});
  auto current = ReadLines(dir.path / "analytics.jsonl");  // every line parses
  auto older = ReadLines(dir.path / "analytics.jsonl.1");
  EXPECT_FALSE(current.empty());
  EXPECT_FALSE(older.empty());
  EXPECT_LE(fs::file_size(dir.path / "analytics.jsonl"), 400u);
  // May be fewer than ten, because a second move replaces the older file and its lines are lost.
  // The count in memory still reaches 10.
  EXPECT_LE(current.size() + older.size(), 10u);
  EXPECT_EQ(analytics.EventCount("Admob_BAN_Show"), 10);
}

TEST(LocalAnalytics, AnEventFromAnotherThreadIsWrittenOnlyWhenTheMainLoopDrains) {
  TempDir dir;
  kb::LocalAnalytics analytics(dir.path.string());
  analytics.SetAnalyticsCollectionEnabled(true);
  // This queue is shared by the whole process, so work left by earlier tests is dropped first.
  kb::Services::MainLoop().Clear();
  std::thread worker([&] { analytics.LogEvent("FromWorker", {{"", ""}}); });
  worker.join();
  EXPECT_EQ(analytics.EventCount("FromWorker"), 0);
  // Not even the file is created until the drain, which shows that the write itself waits and not
  // just the count.
  EXPECT_FALSE(fs::exists(dir.path / "analytics.jsonl"));
  kb::Services::MainLoop().Drain();
  EXPECT_EQ(analytics.EventCount("FromWorker"), 1);
  EXPECT_EQ(ReadLines(dir.path / "analytics.jsonl").size(), 1u);
}

// The configured status is passed on when the directory can be written; an unusable directory
// turns Available into UnavailableOther.
TEST(LocalAnalytics, TheDependencyCheckAnswersOnAWorkerThread) {
  struct Case {
    bool writable;
    kb::DependencyStatus configured, expected;
  };
  for (Case c : {Case{true, kb::DependencyStatus::Available, kb::DependencyStatus::Available},
                 Case{false, kb::DependencyStatus::Available, kb::DependencyStatus::UnavailableOther},
                 Case{true, kb::DependencyStatus::UnavailableMissing, kb::DependencyStatus::UnavailableMissing}}) {
    TempDir dir;
    fs::path dataDir = dir.path;
    if (!c.writable) {
      // A data "directory" that is a plain file cannot hold the log.
      dataDir = dir.path / "file";
      std::ofstream(dataDir) << "x";
    }
    kb::LocalAnalytics analytics(dataDir.string(), c.configured);
    std::thread::id answeredOn;
    // Starts as a status that no case expects, so a callback that never came would show up here.
    kb::DependencyStatus got = kb::DependencyStatus::UnavailableInvalid;
    // The callback writes to these locals from another thread, so they are read only after Poll.
    analytics.CheckAndFixDependencies([&](kb::DependencyStatus s) {
      answeredOn = std::this_thread::get_id();
      got = s;
    });
    analytics.Poll();  // the check has completed by the next frame
    EXPECT_EQ(got, c.expected);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
  }
}

// The report made before collection was switched on is dropped, not kept for later, so the file
// holds one line.
TEST(LocalCrashReporter, HandledErrorsAreAppendedOnlyWhileCollectionIsOn) {
  TempDir dir;
  kb::LocalCrashReporter crashes(dir.path.string());
  crashes.ReportHandledError("std::runtime_error", "before");
  crashes.SetCrashCollectionEnabled(true);
  crashes.ReportHandledError("std::runtime_error", "This exception should be caught");
  auto lines = ReadLines(dir.path / "crash_reports.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["message"], "This exception should be caught");
  EXPECT_EQ(lines[0]["kind"], "std::runtime_error");
  EXPECT_EQ(lines[0]["handled"], true);
}

// ---- ad settings ----------------------------------------------------------------------------

TEST(LocalAdSettings, ParsesOverridesAndRejectsBadOnesWithoutChangingAnything) {
  // Expected values for refused texts are the defaults: fill 1, latency 1 and watch time 5.
  struct Case {
    const char* text;
    bool ok;
    float fill, latency, watch;
  };
  // Fill must lie in 0..1, latency may not be negative, and the watch time must be a finite number
  // of moderate size. In the last row the valid fill=0.2 comes before a bad latency, and fill
  // still stays at 1: a text applies as a whole or not at all.
  const Case cases[] = {
      {"fill=0.5,latency=2,watch=10", true, 0.5f, 2, 10},
      {"watch=3", true, 1, 1, 3},
      {"latency=0,fill=0", true, 0, 0, 5},
      {"fill=1.5", false, 1, 1, 5},
      {"fill=-0.1", false, 1, 1, 5},
      {"latency=-1", false, 1, 1, 5},
      {"watch=nan", false, 1, 1, 5},
      {"watch=1e9", false, 1, 1, 5},
      {"fill=0.5x", false, 1, 1, 5},
      {"speed=2", false, 1, 1, 5},
      {"fill", false, 1, 1, 5},
      {"fill=0.2,latency=oops", false, 1, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kb::LocalAdSettings s;
    std::string error;
    EXPECT_EQ(kb::ParseLocalAdSettings(c.text, s, error), c.ok);
    // The error text is filled exactly when parsing fails.
    EXPECT_EQ(error.empty(), c.ok);
    EXPECT_FLOAT_EQ(s.fillRate, c.fill);
    EXPECT_FLOAT_EQ(s.loadLatency, c.latency);
    EXPECT_FLOAT_EQ(s.watchTime, c.watch);
  }
}

// ---- scripted network -----------------------------------------------------------------------

struct Recorder {
  std::vector<std::string> log;
  // The callbacks keep a pointer to this recorder, so it has to outlive the ads that report to it.
  // Failure reasons are ignored, and the log holds just the kind and order of events.
  kb::AdEvents Events() {
    kb::AdEvents e;
    e.loaded = [this] { log.push_back("loaded"); };
    e.failedToLoad = [this](const std::string&) { log.push_back("failedToLoad"); };
    e.opened = [this] { log.push_back("opened"); };
    e.failedToShow = [this](const std::string&) { log.push_back("failedToShow"); };
    e.earnedReward = [this] { log.push_back("reward"); };
    e.closed = [this] { log.push_back("closed"); };
    return e;
  }
};

TEST(ScriptedAdNetwork, HoldsEveryLoadAndShowUntilAnswered) {
  kb::ScriptedAdNetwork net;
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Rewarded, "unit", rec.Events());
  // Answer returns an empty string when it was applied and a reason when the ad is not in a state
  // for it.
  EXPECT_NE(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::LoadOk), "");  // not loading yet
  ad->Load();
  EXPECT_TRUE(net.loading(kb::AdFormat::Rewarded));
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_NE(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Close), "");  // not shown
  EXPECT_EQ(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::LoadOk), "");
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(rec.log == std::vector<std::string>{"loaded"});  // the show waits for its answer
  // Only now does the ad open: a reward answer first reports the opening, then the reward, which
  // gives the order checked below.
  EXPECT_EQ(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Reward), "");
  EXPECT_NE(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Reward), "");  // pays once
  EXPECT_EQ(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Close), "");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
  // No interstitial was created, so there is nothing to answer.
  EXPECT_NE(net.Answer(kb::AdFormat::Interstitial, kb::AdAnswer::Reward), "");
}

// The reward comes after the ad was closed, its object released and the next video requested. It
// must still reach the first ad's callbacks, and just once.
TEST(ScriptedAdNetwork, AVideoClosedAndReleasedStillPaysALateReward) {
  kb::ScriptedAdNetwork net;
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Rewarded, "unit", rec.Events());
  ad->Load();
  net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::LoadOk);
  ad->Show();
  net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Close);
  ad.reset();
  auto next = net.Create(kb::AdFormat::Rewarded, "unit", Recorder{}.Events());
  next->Load();  // the game asks for the next video right after the close
  EXPECT_EQ(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Reward), "");
  EXPECT_EQ(rec.log.back(), "reward");
  EXPECT_NE(net.Answer(kb::AdFormat::Rewarded, kb::AdAnswer::Reward), "");
}

TEST(ScriptedAdNetwork, AdsOutlivingTheNetworkAreSilentAndSafe) {
  Recorder rec;
  // Declared outside the block so that the ad is still held after its network is gone. Show and
  // the release must then do nothing, and the unanswered load reports no event.
  std::unique_ptr<kb::AdObject> ad;
  {
    kb::ScriptedAdNetwork net;
    ad = net.Create(kb::AdFormat::Banner, "unit", rec.Events());
    ad->Load();
  }
  ad->Show();
  ad.reset();
  EXPECT_TRUE(rec.log.empty());
}

// ---- local network --------------------------------------------------------------------------

class LocalAdNetworkTest : public ::testing::Test {
 protected:
  // The engine owns the system; ui is just a typed pointer to it.
  void SetUp() override { ui = static_cast<kb::UiSystem*>(engine.AddSystem(std::make_unique<kb::UiSystem>())); }
  // Steps frames while the network polls once per frame, as the services system does.
  void Run(double seconds) {
    // Measured in real time because game time stands still under a full-screen ad, and the loop
    // would not end. The small slack absorbs rounding, so Run(1.0) takes ten steps of 0.1 and not
    // eleven.
    double end = engine.clock().realtime + seconds - 1e-9;
    while (engine.clock().realtime < end) {
      net.Poll();
      engine.Step();
    }
  }
  kb::Engine engine{kb::EngineOptions{0.1, 1}};
  kb::UiSystem* ui = nullptr;
  // Fills every request, answers a load after 1 second and pays after 2 seconds of watching.
  // Declared after the engine, so it is destroyed while the engine still exists.
  kb::LocalAdNetwork net{kb::LocalAdSettings{1.0f, 1.0f, 2.0f}};
};

TEST_F(LocalAdNetworkTest, AnswersALoadAfterTheLatencyAndFailsWithoutFill) {
  struct Case {
    float fill;
    const char* expected;
  };
  for (Case c : {Case{1.0f, "loaded"}, Case{0.0f, "failedToLoad"}}) {
    kb::LocalAdNetwork local(kb::LocalAdSettings{c.fill, 1.0f, 2.0f});
    Recorder rec;
    auto ad = local.Create(kb::AdFormat::Interstitial, "unit", rec.Events());
    ad->Load();
    // Polling comes before the step, so these nine polls see 0 to 0.8 seconds since the load. The
    // two further down see 0.9 and 1.0, which reaches the latency.
    for (int i = 0; i < 9; ++i) {
      local.Poll();
      engine.Step();
    }
    EXPECT_TRUE(rec.log.empty()) << "answered before the latency";
    for (int i = 0; i < 2; ++i) {
      local.Poll();
      engine.Step();
    }
    EXPECT_EQ(rec.log, std::vector<std::string>{c.expected});
    EXPECT_EQ(ad->IsLoaded(), c.fill > 0);
  }
}

TEST_F(LocalAdNetworkTest, ARewardedVideoCoversTheScreenPaysAfterTheWatchTimeAndClosesByItsButton) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Rewarded, "unit", rec.Events());
  ad->Load();
  // Longer than the 1 second latency, so the ad is loaded afterwards.
  Run(1.2);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  engine.Step();
  kb::GameObject* cover = kb::GameObject::Find("SimulatedAd");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->activeInHierarchy());
  // With the step above this makes about 1.1 seconds of watching, short of the 2 needed. The 1.2
  // that follow pass the mark.
  Run(1.0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"loaded", "opened"}));
  Run(1.2);
  EXPECT_EQ(rec.log.back(), "reward");
  EXPECT_EQ(ui->PressByName("AdCloseButton"), kb::PressResult::Pressed);
  EXPECT_EQ(rec.log.back(), "closed");
  // The close is reported at once, but the cover's object is gone only after the next step.
  engine.Step();
  EXPECT_EQ(kb::GameObject::Find("SimulatedAd"), nullptr);
}

TEST_F(LocalAdNetworkTest, TheCoverTakesEveryTouchButItsCloseButtonTakesItsOwn) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Interstitial, "unit", rec.Events());
  ad->Load();
  Run(1.2);
  ad->Show();
  kb::Vector2 screen = kb::Input::screenSize();
  kb::Graphic* middle = ui->HitTest({screen.x / 2, screen.y / 2});
  // HitTest returns the topmost graphic, which need not be the object that reacts; PressTargetOf
  // gives the object that would take the press.
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(kb::UiSystem::PressTargetOf(*middle)->name(), "AdBackground");
  // The button lies 40 units in from the corner, and must win over the background that fills the
  // screen.
  kb::Graphic* corner = ui->HitTest({screen.x - 40, screen.y - 40});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(kb::UiSystem::PressTargetOf(*corner)->name(), "AdCloseButton");
}

// As on a phone, the game is in the background while a full-screen ad covers it: a per-frame
// countdown under a rewarded video must not run out before the video pays.
TEST_F(LocalAdNetworkTest, AFullScreenAdSuspendsTheGameUntilItCloses) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Rewarded, "unit", rec.Events());
  ad->Load();
  Run(1.2);
  EXPECT_FALSE(engine.suspended());
  ad->Show();
  EXPECT_TRUE(engine.suspended());
  // Six seconds pass below without moving game time, yet the reward is paid, so the watch time
  // runs on the real clock.
  const double gameTime = engine.clock().time;
  Run(6.0);
  EXPECT_EQ(rec.log.back(), "reward");
  EXPECT_DOUBLE_EQ(engine.clock().time, gameTime);
  // The button has to work while the engine is suspended, or the ad could not be left. The
  // suspension ends with the press, without waiting for a step.
  EXPECT_EQ(ui->PressByName("AdCloseButton"), kb::PressResult::Pressed);
  EXPECT_FALSE(engine.suspended());
  Run(0.5);
  EXPECT_GT(engine.clock().time, gameTime);

  auto banner = net.Create(kb::AdFormat::Banner, "unit", rec.Events());
  banner->Load();
  Run(1.2);
  banner->Show();
  Run(0.2);
  EXPECT_FALSE(engine.suspended());  // a banner leaves the game in front
}

// Half a second is watched out of the 2 required. The 3 seconds after the close would have passed
// the mark, and must not bring a late reward.
TEST_F(LocalAdNetworkTest, ClosingBeforeTheWatchTimeEndsPaysNothing) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Rewarded, "unit", rec.Events());
  ad->Load();
  Run(1.2);
  ad->Show();
  Run(0.5);
  EXPECT_EQ(ui->PressByName("AdCloseButton"), kb::PressResult::Pressed);
  Run(3.0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST_F(LocalAdNetworkTest, TheBannerSitsAtTheBottomCentreAndHides) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Banner, "unit", rec.Events());
  ad->Load();
  Run(1.2);
  ad->Show();
  engine.Step();
  kb::GameObject* banner = kb::GameObject::Find("SimulatedBanner/AdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeInHierarchy());
  kb::Rect r = kb::RectTransform::CanvasRectOf(*banner);
  kb::Rect canvas = kb::RectTransform::CanvasRectOf(*kb::GameObject::Find("SimulatedBanner"));
  // Canvas coordinates run upwards, so an equal y puts the banner on the bottom edge.
  EXPECT_FLOAT_EQ(r.y, canvas.y);
  EXPECT_FLOAT_EQ(r.center().x, canvas.center().x);
  // Hiding only deactivates the banner: the pointer stays valid and the ad stays loaded, unlike
  // the release below, which removes the objects at the next step.
  ad->Hide();
  EXPECT_FALSE(banner->activeInHierarchy());
  EXPECT_TRUE(ad->IsLoaded());
  ad.reset();  // released: the banner goes with it
  engine.Step();
  EXPECT_EQ(kb::GameObject::Find("SimulatedBanner"), nullptr);
}

TEST_F(LocalAdNetworkTest, AnAdReleasedWhileOnScreenStaysUpUntilClosedAndStillReportsTheClose) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Interstitial, "unit", rec.Events());
  ad->Load();
  Run(1.2);
  ad->Show();
  // Releasing the ad drops the game's handle, not the cover on screen. The callbacks live on with
  // the cover until it is closed.
  ad.reset();
  Run(0.5);
  ASSERT_NE(kb::GameObject::Find("SimulatedAd"), nullptr);
  EXPECT_EQ(ui->PressByName("AdCloseButton"), kb::PressResult::Pressed);
  EXPECT_EQ(rec.log.back(), "closed");
  engine.Step();
  EXPECT_EQ(kb::GameObject::Find("SimulatedAd"), nullptr);
}

TEST_F(LocalAdNetworkTest, TheCoverSurvivesASceneChange) {
  Recorder rec;
  auto ad = net.Create(kb::AdFormat::Interstitial, "unit", rec.Events());
  ad->Load();
  Run(1.2);
  ad->Show();
  kb::GameObject* cover = kb::GameObject::Find("SimulatedAd");
  ASSERT_NE(cover, nullptr);
  // Checks where the cover lives instead of loading another scene: objects in the survivors scene
  // are kept across a scene change.
  EXPECT_EQ(cover->scene(), &engine.scenes().survivors());
}

// ---- social SDK -----------------------------------------------------------------------------

TEST(LocalSocialSdk, InitialisesAtOnceAndReportsActivationsAndItsScreens) {
  kb::LocalSocialSdk social;
  bool inited = false;
  std::vector<bool> shown;
  // The first callback runs before Init returns, so code after it can rely on the SDK.
  social.Init([&] { inited = true; }, [&](bool s) { shown.push_back(s); });
  EXPECT_TRUE(inited);
  EXPECT_TRUE(social.IsInitialized());
  social.ActivateApp();
  EXPECT_EQ(social.activations(), 1);
  social.OpenOwnScreen();
  social.CloseOwnScreen();
  // The flag tells whether the game is in view, not the SDK's screen: false on opening, true again
  // on closing.
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
