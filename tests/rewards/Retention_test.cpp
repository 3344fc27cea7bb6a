// Reminders scheduled at start, the achievement checks and the local best-times board, on the
// real boot scene (whose reminder texts and game-services connection the game ships).

#include <gtest/gtest.h>

#include "../adframework/FrameworkTestSupport.h"
#include "effects/ToastHandler.h"
#include "platform/core/WallClock.h"
#include "platform/scenefile/SceneFiles.h"
#include "platform/services/RecordedNotifications.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "rewards/AchievementsView.h"
#include "rewards/AchivementHandlerScript.h"
#include "rewards/BestTimesBoard.h"
#include "rewards/LocalAchievements.h"
#include "rewards/NotificationHandler.h"

namespace {

using fwtest::FrameworkRun;
using fwtest::RunOptions;

// Starts the game offline and lets two frames pass, by which time the reminders of the boot scene
// are on record. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::unique_ptr<FrameworkRun> Booted() {
  RunOptions o;
  o.online = false;
  auto run = std::make_unique<FrameworkRun>(o);
  EXPECT_TRUE(run->booted);
  run->Frames(2);
  return run;
}

// Requires the recording implementation to be the installed notification service; with another one
// the cast gives null.
kb::RecordedNotifications& Recorded() { return *dynamic_cast<kb::RecordedNotifications*>(kb::Services::Notifications()); }

// A second handler with its own texts, created the way a scene creates it.
void AddHandler(FrameworkRun& run, const std::string& texts) {
  // The texts go into the JSON as they are, so the caller passes a complete array with its
  // brackets and quotes.
  auto pending = kb::PendingSceneFromText(
      R"({"objects": [{"name": "Reminders", "components": [{"type": "NotificationHandler", "Allnotificaiontexts": )" +
          texts + "}]}]}",
      "reminders.json");
  ASSERT_TRUE(pending->Advance(1 << 30)) << pending->error();
  for (auto& root : pending->TakeRoots()) run.engine().scenes().Add(std::move(root));
}

// The clock must be pinned before the boot, because the due times are computed from it there. As
// it then stands still, the differences can be compared exactly: the first text is due 86400
// seconds ahead, the second 172800.
TEST(NotificationHandlerTest, EachTextIsScheduledADayAfterTheOneBeforeAsTheRecordSays) {
  kb::WallClock::TimePoint now;
  kb::WallClock::ParseMoment("2026-12-25T10:00:00Z", now);
  kb::WallClock::Pin(now);
  auto run = Booted();
  const auto& scheduled = Recorded().scheduled();
  ASSERT_EQ(scheduled.size(), NotificationHandler::Instance->Allnotificaiontexts.size());
  for (size_t i = 0; i < scheduled.size(); ++i) {
    const kb::LocalNotification& n = scheduled[i];
    EXPECT_EQ(n.due - kb::WallClock::NowSeconds(), 24 * 3600 * static_cast<long long>(i + 1));
    EXPECT_EQ(n.message, " " + NotificationHandler::Instance->Allnotificaiontexts[i]);
    EXPECT_EQ(n.title, "Kerbside");
    EXPECT_EQ(n.ticker, "Ticker");
    EXPECT_GE(n.id, 0);
    EXPECT_EQ(n.smallIconColor, kb::Color(0, 0.5f, 0, 1));
    EXPECT_EQ(n.largeIcon, "app_icon");
  }
  // The pin would otherwise still hold in the tests that run after this one.
  kb::WallClock::Unpin();
}

// There are sixteen texts for fourteen delays, so "text 13" is the last to get one. The exact
// count also shows that the new handler withdrew what the boot scene had pending, as those
// reminders would add to it. An empty list goes through the same withdrawal and leaves nothing.
TEST(NotificationHandlerTest, TextsPastTheFourteenDelaysGetNoneAndAnEmptyListStillWithdraws) {
  auto run = Booted();
  std::string sixteen = "[";
  for (int i = 0; i < 16; ++i) sixteen += std::string(i ? "," : "") + "\"text " + std::to_string(i) + "\"";
  AddHandler(*run, sixteen + "]");
  EXPECT_EQ(Recorded().pending().size(), 14u);
  EXPECT_EQ(Recorded().pending().back().message, " text 13");
  AddHandler(*run, "[]");
  EXPECT_TRUE(Recorded().pending().empty());
}

// Each check reads its count from the preferences when called, so the test writes a value just
// below the condition, then one that meets it.
TEST(AchievementTest, ChecksMeetTheirConditionsOnceAndTheViewShowsThem) {
  auto run = Booted();
  AchivementHandlerScript& checks = *AchivementHandlerScript::Instance();
  kb::Prefs::SetInt("UnlockedCar", 2);
  checks.ThirdCarUnlock();
  EXPECT_FALSE(LocalAchievements::IsUnlocked("ThirdCarUnlock"));
  kb::Prefs::SetInt("UnlockedCar", 3);
  checks.ThirdCarUnlock();
  EXPECT_TRUE(LocalAchievements::IsUnlocked("ThirdCarUnlock"));
  // The toast's text is read after one more frame.
  run->Frames(1);
  EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Achievement: Third Set of Keys");
  // Twenty-nine ones and a single zero: one car not bought is enough to keep this achievement
  // locked.
  kb::Prefs::SetString("vehicleBought", std::string(29, '1') + "0");
  checks.UnLockAllcar();
  EXPECT_FALSE(LocalAchievements::IsUnlocked("UnLockAllcar"));
  // Twelve levels satisfy the checks for five and twelve but not the one for twenty. Together with
  // the third car that makes the three achievements counted in the summary below.
  kb::Prefs::SetInt("UnlockedLevels", 12);
  checks.UnlockFifithLevel();
  checks.UnlockTwelthLevel();
  checks.UnlockTwentythLevel();
  EXPECT_TRUE(LocalAchievements::IsUnlocked("UnlockTwelthLevel"));
  EXPECT_FALSE(LocalAchievements::IsUnlocked("UnlockTwentythLevel"));
  run->manager().ShowAchievements();
  AchievementsView& view = *AchievementsView::instance;
  EXPECT_TRUE(view.gameObject()->activeSelf());
  EXPECT_EQ(view.Summary->text, "3 of 10 achieved");
  EXPECT_EQ(view.Rows[4]->text, "Third Set of Keys  -  Open three cars  (done)");
}

// A time is accepted only when it beats the stored one: 65.3 is the first, 70 is slower and
// refused, 61.04 replaces it and is shown as 1:01.0.
TEST(BestTimesTest, TheBoardKeepsEachLevelsFastestWinAndRefusesNonsense) {
  auto run = Booted();
  EXPECT_TRUE(LocalAchievements::RecordTime(3, 65.3f));
  EXPECT_FALSE(LocalAchievements::RecordTime(3, 70.f));
  EXPECT_TRUE(LocalAchievements::RecordTime(3, 61.04f));
  // NaN needs its own refusal, as every ordered comparison with it is false. Level 4 must still
  // have no time afterwards, which the board shows as dashes.
  for (float bad : {0.f, -4.f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_FALSE(LocalAchievements::RecordTime(4, bad)) << bad;
  // Level 30 is the last one on the board, so 31 has no place to be stored.
  EXPECT_FALSE(LocalAchievements::RecordTime(31, 10.f));
  kb::Prefs::SetFloat("BestTime_5", -3.f);  // damaged: no time rather than an unbeatable one
  EXPECT_FALSE(LocalAchievements::BestTime(5).has_value());
  run->manager().ShowLeaderBoards();
  BestTimesBoard& board = *BestTimesBoard::instance;
  ASSERT_TRUE(board.gameObject()->activeSelf());
  const std::string& first = board.Columns[0]->text;
  EXPECT_NE(first.find("Level 3    1:01.0"), std::string::npos) << first;
  EXPECT_NE(first.find("Level 4    --"), std::string::npos) << first;
  EXPECT_NE(board.Columns[2]->text.find("Level 30  --"), std::string::npos);
}

}  // namespace
