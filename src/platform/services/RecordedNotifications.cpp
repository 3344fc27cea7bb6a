#include "platform/services/RecordedNotifications.h"

namespace kb {

void RecordedNotifications::CancelAll() {
  // What fell due on the way out was shown, not withdrawn.
  DeliverDue();
  withdrawn_ += static_cast<int>(pending().size());
  DesktopNotifications::CancelAll();
}

void RecordedNotifications::ScheduleAll(const std::vector<LocalNotification>& notifications) {
  scheduled_.insert(scheduled_.end(), notifications.begin(), notifications.end());
  DesktopNotifications::ScheduleAll(notifications);
}

bool RecordedNotifications::Show(const LocalNotification& notification) {
  shown_.push_back(notification);
  return true;
}

}  // namespace kb
