#include "rewards/NotificationHandler.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/scenefile/BuildConfig.h"
#include "platform/scenefile/Registry.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"

namespace {

constexpr const char* kIndexKey = "Notificationtimerindex";
constexpr const char* kStopKey = "Stopnotification";
constexpr std::int64_t kSecondsPerHour = 3600;

}  // namespace

void NotificationHandler::Awake() {
  Instance = this;
  if (kb::Prefs::GetInt(kStopKey, 0) == 1) kb::Prefs::SetInt(kIndexKey, 0);
  kb::NotificationService* service = kb::Services::Notifications();
  if (!service) {
    kb::Log::Warning("no notification service: no reminders this run");
    return;
  }
  service->CancelAll();
  SchedulingPass();
}

// One iteration per text. Iteration i schedules position "Notificationtimerindex" + i, so
// with the stored position at 0 every text goes out once, each a day later than the one
// before; a position past either list schedules nothing. They go to the service together,
// so the schedule is written once at start rather than once a reminder.
void NotificationHandler::SchedulingPass() {
  std::vector<kb::LocalNotification> reminders;
  for (size_t i = 0; i < Allnotificaiontexts.size(); ++i) {
    Notificationindexvalue = kb::Prefs::GetInt(kIndexKey, 0);
    if (Notificationindexvalue < 0) continue;
    const size_t position = static_cast<size_t>(Notificationindexvalue) + i;
    if (position >= Allnotificaiontexts.size() || position >= AllTimervalueinhrs.size()) continue;
    Timervalueinhrs = AllTimervalueinhrs[position];
    content = Allnotificaiontexts[position];
    reminders.push_back(Reminder());
  }
  if (kb::NotificationService* service = kb::Services::Notifications()) service->ScheduleAll(reminders);
}

void NotificationHandler::SetNotifications(NotificationType /*type*/) {
  if (kb::NotificationService* service = kb::Services::Notifications()) service->Schedule(Reminder());
}

kb::LocalNotification NotificationHandler::Reminder() const {
  kb::LocalNotification n;
  n.id = kb::Random::Range(0, std::numeric_limits<int>::max());  // 0 to 2,147,483,646
  n.due = kb::WallClock::NowSeconds() + static_cast<std::int64_t>(Timervalueinhrs) * kSecondsPerHour;
  n.title = kb::BuildConfig::GetString("productName", "kerbside");
  n.message = " " + content;
  n.ticker = "Ticker";
  n.smallIcon = "bell";
  n.smallIconColor = {0, 0.5f, 0, 1};
  n.largeIcon = "app_icon";
  n.sound = n.vibration = n.light = true;
  return n;
}

KB_REGISTER_COMPONENT(NotificationHandler) {
  r.Field("Allnotificaiontexts", &NotificationHandler::Allnotificaiontexts)
      .Field("AllTimervalueinhrs", &NotificationHandler::AllTimervalueinhrs)
      .Field("Timervalueinhrs", &NotificationHandler::Timervalueinhrs)
      .Field("content", &NotificationHandler::content)
      .Field("Notificationindexvalue", &NotificationHandler::Notificationindexvalue);
}
