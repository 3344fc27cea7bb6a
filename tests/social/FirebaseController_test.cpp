/*
 * Runs the Firebase and Facebook controllers inside a real engine whose service set is filled by
 * the tests. Each fixture hands its services to the engine's ServicesSystem and keeps plain
 * pointers to them, so a test can steer an SDK and read what reached it. The Firebase tests step
 * one frame to start the dependency check, then answer it from another thread at a chosen moment:
 * before an event, after it, or after the controller is gone. The Facebook tests step no frames
 * and look at activation counts and the time scale.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/Services.h"
#include "social/FacebookController.h"
#include "social/FirebaseController.h"

namespace {

// An analytics SDK whose dependency check answers when the test says, on a thread of its own.
struct ManualAnalytics : kb::AnalyticsService {
  // Empty until a controller's first frame asks for the check. A later check replaces the
  // callback, so Complete answers the newest one.
  std::function<void(kb::DependencyStatus)> pending;
  bool failEnable = false, failLog = false;
  std::vector<std::pair<std::string, std::vector<kb::AnalyticsParameter>>> logged;

  void CheckAndFixDependencies(std::function<void(kb::DependencyStatus)> onDone) override { pending = onDone; }
  std::shared_ptr<kb::AnalyticsApp> DefaultApp() override { return std::make_shared<kb::AnalyticsApp>(); }
  void SetAnalyticsCollectionEnabled(bool) override {
    if (failEnable) throw std::runtime_error("collection refused");
  }
  void LogEvent(const std::string& name, const std::vector<kb::AnalyticsParameter>& p) override {
    if (failLog) throw std::runtime_error("sdk refused the event");
    logged.emplace_back(name, p);
  }
  // Joining the worker makes the answer synchronous: the callback has finished when this returns,
  // so tests read the results without a lock. An exception leaving the callback would escape the
  // thread function and end the whole process.
  void Complete(kb::DependencyStatus status) {
    std::thread worker([this, status] { pending(status); });
    worker.join();
  }
};

class FirebaseControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kb::ServiceSet set;
    auto a = std::make_unique<ManualAnalytics>();
    // The pointer is taken before the move, which leaves the unique_ptr empty; from then on the
    // engine's system owns the service.
    analytics = a.get();
    set.analytics = std::move(a);
    auto c = std::make_unique<kb::LocalCrashReporter>(dir);
    crashes = c.get();
    set.crashes = std::move(c);
    engine.AddSystem(std::make_unique<kb::ServicesSystem>(std::move(set)));
  }
  FirebaseController* Create() {
    kb::GameObject* g = engine.scenes().Add(std::make_unique<kb::GameObject>("Firebase"));
    auto* f = g->AddComponent<FirebaseController>();
    engine.Step();  // first frame: the check starts
    return f;
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of the
    // fixture.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Initialised before SetUp passes it to the crash reporter. mkdtemp replaces the six X
  // characters in place, hence the writable string.
  std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kb-firebase-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  kb::Engine engine;
  ManualAnalytics* analytics = nullptr;
  kb::LocalCrashReporter* crashes = nullptr;
};

TEST_F(FirebaseControllerTest, EventsBeforeTheCheckCompletesAreDroppedAndLaterOnesCarryOneParameter) {
  FirebaseController* f = Create();
  ASSERT_TRUE(analytics->pending);
  EXPECT_EQ(FirebaseController::Instance.get(), f);
  f->LogFirebaseEvent("Early", "", "");
  EXPECT_TRUE(analytics->logged.empty());
  EXPECT_FALSE(f->IsFirebaseInitialized);
  analytics->Complete(kb::DependencyStatus::Available);
  EXPECT_TRUE(f->IsFirebaseInitialized);
  EXPECT_NE(f->app, nullptr);
  EXPECT_TRUE(crashes->crashCollectionEnabled());
  f->LogFirebaseEvent("Admob_INT_Request", "", "");
  ASSERT_EQ(analytics->logged.size(), 1u);
  EXPECT_EQ(analytics->logged[0].first, "Admob_INT_Request");
  // Even with an empty name and value the event carries a parameter, not an empty list.
  ASSERT_EQ(analytics->logged[0].second.size(), 1u);
  EXPECT_EQ(analytics->logged[0].second[0].name, "");
  EXPECT_EQ(analytics->logged[0].second[0].value, "");
}

// Two ways to stay uninitialised: the check reports a bad status, or it reports Available and
// switching collection on throws. The second exception is raised on the worker thread, so the
// controller has to catch it itself.
TEST_F(FirebaseControllerTest, AnUnavailableSdkOrARefusedSwitchLeavesEveryEventUnsent) {
  struct Case {
    kb::DependencyStatus status;
    bool failEnable;
  };
  for (Case c : {Case{kb::DependencyStatus::UnavailableUpdateRequired, false},
                 Case{kb::DependencyStatus::Available, true}}) {
    analytics->failEnable = c.failEnable;
    analytics->logged.clear();
    FirebaseController* f = Create();
    analytics->Complete(c.status);
    f->LogFirebaseEvent("Admob_RWD_Show", "", "");
    engine.Step();
    EXPECT_FALSE(f->IsFirebaseInitialized);
    EXPECT_TRUE(analytics->logged.empty());
    // The step carries out the destruction, so the next case begins with a new controller and its
    // own check.
    kb::Destroy(f->gameObject());
    engine.Step();
  }
}

TEST_F(FirebaseControllerTest, AnSdkErrorWhileLoggingNeverReachesTheCaller) {
  FirebaseController* f = Create();
  analytics->Complete(kb::DependencyStatus::Available);
  // Set only after initialisation; before that the event would be dropped without reaching the
  // SDK.
  analytics->failLog = true;
  EXPECT_NO_THROW(f->LogFirebaseEvent("Admob_BAN_Show", "", ""));
  EXPECT_TRUE(kb::Log::HistoryContains("sdk refused the event"));
}

TEST_F(FirebaseControllerTest, LogCaughtExceptionReportsAHandledError) {
  FirebaseController* f = Create();
  analytics->Complete(kb::DependencyStatus::Available);
  // Measured as a difference, so reports made during start-up do not matter.
  int before = crashes->reported();
  f->LogCaughtException();
  EXPECT_EQ(crashes->reported(), before + 1);
}

TEST_F(FirebaseControllerTest, ACheckCompletingAfterTheControllerIsGoneTouchesNothing) {
  // The check is left unanswered, so `pending` still holds the callback made for the controller
  // destroyed next.
  FirebaseController* f = Create();
  kb::Destroy(f->gameObject());
  engine.Step();
  EXPECT_FALSE(FirebaseController::Instance);
  analytics->Complete(kb::DependencyStatus::Available);  // must not write into the freed controller
  SUCCEED();
}

// ---- social controller --------------------------------------------------------------------

class FacebookControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kb::ServiceSet set;
    auto s = std::make_unique<kb::LocalSocialSdk>();
    social = s.get();
    set.social = std::move(s);
    engine.AddSystem(std::make_unique<kb::ServicesSystem>(std::move(set)));
  }
  // No step follows: the tests expect initialisation and activation to be done when AddComponent
  // returns.
  FacebookController* Create() {
    kb::GameObject* g = engine.scenes().Add(std::make_unique<kb::GameObject>("Facebook"));
    return g->AddComponent<FacebookController>();
  }
  kb::Engine engine;
  kb::LocalSocialSdk* social = nullptr;
};

TEST_F(FacebookControllerTest, ReportsActivationOncePerCreation) {
  Create();
  EXPECT_TRUE(social->IsInitialized());
  EXPECT_EQ(social->activations(), 1);
  Create();  // the SDK is initialised already: activation at once
  EXPECT_EQ(social->activations(), 2);
}

TEST_F(FacebookControllerTest, AnSdkThatDoesNotInitialiseGetsNoFurtherCall) {
  // Must come before Create, as the controller initialises the SDK while it is being created.
  social->SetFailsToInitialize(true);
  Create();
  EXPECT_EQ(social->activations(), 0);
  EXPECT_TRUE(kb::Log::HistoryContains("Failed to Initialize the Facebook SDK"));
}

TEST_F(FacebookControllerTest, TheSdksScreenStopsTimeAndGivesBackNormalSpeed) {
  Create();
  // Starting from half speed shows that closing the screen sets 1 and does not restore the earlier
  // scale.
  kb::Time::SetTimeScale(0.5f);
  social->OpenOwnScreen();
  EXPECT_EQ(kb::Time::timeScale(), 0.0f);
  social->CloseOwnScreen();
  EXPECT_EQ(kb::Time::timeScale(), 1.0f);
}

}  // namespace
