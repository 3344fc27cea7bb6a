#pragma once
// Brings the player back: at every start it withdraws the reminders the game scheduled
// before and schedules new ones from its texts, one to fourteen days ahead. Delivery is the
// platform's notification service (on the desktop: shown while the game runs or at the
// next start; nothing runs in the background).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/services/Notifications.h"

class NotificationHandler : public kb::Component {
 public:
  enum class NotificationType { Reminder = 0 };

  static inline kb::Slot<NotificationHandler> Instance;

  std::vector<std::string> Allnotificaiontexts;
  std::vector<int> AllTimervalueinhrs = {24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};
  int Timervalueinhrs = 10;
  std::string content;
  int Notificationindexvalue = 0;

  // Schedules one reminder: `content`, `Timervalueinhrs` hours from now (the type is not used).
  void SetNotifications(NotificationType type);

 protected:
  void Awake() override;

 private:
  void SchedulingPass();
  kb::LocalNotification Reminder() const;
};
