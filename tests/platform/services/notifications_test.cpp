// The desktop's local notifications: the schedule kept in the data directory, shown once when
// due (at the next start for what fell due while the game was closed), withdrawn on request.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/services/LibnotifyDisplay.h"
#include "platform/services/RecordedNotifications.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() {
    // The process id and test name keep parallel runs and different tests out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("kb-notify-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    WallClock::ParseMoment("2026-12-25T10:00:00Z", start_);
    // With the clock pinned, time moves only through Advance, so a due time hours ahead can be
    // tested without waiting.
    WallClock::Pin(start_);
  }
  ~NotificationsTest() override {
    WallClock::Unpin();
    fs::remove_all(dir_);
  }
  // Counts from the pinned time, so 24h means 86400 seconds ahead. The id is the same for all
  // reminders, and several with one id can still be pending together.
  LocalNotification Reminder(const std::string& message, std::chrono::hours in) {
    LocalNotification n;
    n.id = 7;
    n.due = WallClock::NowSeconds() + std::chrono::seconds(in).count();
    n.title = "Kerbside";
    n.message = message;
    return n;
  }
  std::string dir() const { return dir_.string(); }

  fs::path dir_;
  WallClock::TimePoint start_;
};

// Three objects in turn play three runs of the game over one directory. At 25 hours the 24-hour
// reminder is due and the 48-hour one is not.
TEST_F(NotificationsTest, TheScheduleOutlivesTheGameAndWhatFellDueShowsOnceAtTheNextStart) {
  {
    RecordedNotifications first(dir());
    first.Schedule(Reminder(" tomorrow", 24h));
    first.Schedule(Reminder(" in two days", 48h));
    first.Poll();
    EXPECT_TRUE(first.shown().empty());
  }
  WallClock::Advance(25h);
  {
    RecordedNotifications second(dir());
    ASSERT_EQ(second.pending().size(), 2u) << "read back from the data directory";
    // Shows what is already due before withdrawing the rest, so " tomorrow" appears and only " in
    // two days" counts as withdrawn.
    second.CancelAll();
    ASSERT_EQ(second.shown().size(), 1u);
    EXPECT_EQ(second.shown()[0].message, " tomorrow");
    EXPECT_EQ(second.withdrawn(), 1);
    EXPECT_TRUE(second.pending().empty());
  }
  RecordedNotifications third(dir());
  third.CancelAll();
  third.Poll();
  EXPECT_TRUE(third.shown().empty()) << "shown once";
}

TEST_F(NotificationsTest, AReminderDueWhileTheGameRunsShowsThenAndOnlyTheLatestOfSeveral) {
  RecordedNotifications n(dir());
  n.Schedule(Reminder(" one", 24h));
  n.Schedule(Reminder(" two", 48h));
  n.Schedule(Reminder(" three", 72h));
  WallClock::Advance(23h);
  n.Poll();
  EXPECT_TRUE(n.shown().empty());
  // Now 49 hours in, past 24 and 48 but short of 72.
  WallClock::Advance(26h);  // one and two are due: the player gets the latest
  n.Poll();
  ASSERT_EQ(n.shown().size(), 1u);
  EXPECT_EQ(n.shown()[0].message, " two");
  ASSERT_EQ(n.pending().size(), 1u);
  EXPECT_EQ(n.pending()[0].message, " three");
}

TEST_F(NotificationsTest, RemindersScheduledTogetherAreKeptAndRecordedAsOneByOne) {
  {
    RecordedNotifications n(dir());
    n.ScheduleAll({Reminder(" one", 24h), Reminder(" two", 48h)});
    // An empty batch changes nothing, and the count below stays at 2.
    n.ScheduleAll({});
    EXPECT_EQ(n.scheduled().size(), 2u);
  }
  RecordedNotifications reread(dir());
  ASSERT_EQ(reread.pending().size(), 2u);
  EXPECT_EQ(reread.pending()[1].message, " two");
  WallClock::Advance(25h);
  reread.Poll();
  ASSERT_EQ(reread.shown().size(), 1u);
  EXPECT_EQ(reread.shown()[0].message, " one");
}

// The texts are broken in different ways: no JSON at all, entries that are not usable reminders,
// and a list where an object belongs.
TEST_F(NotificationsTest, ADamagedScheduleIsLoggedAndTheGameStartsWithNone) {
  for (const char* text : {"{not json", R"({"notifications": [{"message": "no due"}, 5]})", "[]"}) {
    std::ofstream(DesktopNotifications::ScheduleFile(dir())) << text;
    // Cleared on each pass, or the line logged for an earlier text would satisfy the check.
    Log::ClearHistory();
    RecordedNotifications n(dir());
    EXPECT_TRUE(n.pending().empty()) << text;
    EXPECT_TRUE(Log::HistoryContains("notifications.json")) << text;
    n.Schedule(Reminder(" fresh", 24h));
    // Opened while the first object is still alive, so Schedule itself must have written the file
    // and not the destructor.
    RecordedNotifications reread(dir());
    EXPECT_EQ(reread.pending().size(), 1u) << "the schedule is written whole again";
  }
}

// Both variables have to change: without an address, a client may still find a bus socket in the
// runtime directory. Pointing that at the test's own directory leaves nothing to find.
TEST_F(NotificationsTest, WithoutASessionBusTheDesktopReminderIsLoggedNotShown) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string address = saved ? saved : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtimeDir = runtime ? runtime : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", dir().c_str(), 1);
  Log::ClearHistory();
  EXPECT_FALSE(SessionBusAvailable());
  EXPECT_FALSE(ShowOnDesktop("Kerbside", Reminder(" hello", 0h)));
  EXPECT_TRUE(Log::HistoryContains("no desktop session bus"));
  // No else is needed here, since a variable that was missing before is still unset.
  if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  if (runtime) ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1); else ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace kb
