#include "platform/services/RecordedNotifications.h"

namespace kb {

void RecordedNotifications::CancelAll() {
  // What fell due on the way out was shown, not withdrawn.
  DeliverDue();
  withdrawn_ += static_cast<int>(pending().size());
  DesktopNotifications::CancelAll();
}

void RecordedNotifications::Schedule(const LocalNotification& notification) {
  scheduled_.push_back(notification);
  DesktopNotifications::Schedule(notification);
}

bool RecordedNotifications::Show(const LocalNotification& notification) {
  shown_.push_back(notification);
  return true;
}

}  // namespace kb
