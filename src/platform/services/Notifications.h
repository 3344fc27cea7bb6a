#pragma once
// Local notifications as the game sees them: reminders handed to the platform with a delay,
// shown by the platform when they fall due (whether or not the game is running), and all of
// them withdrawn at once.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

struct LocalNotification {
  int id = 0;
  // Seconds since 1970-01-01 00:00 UTC, on the wall clock.
  std::int64_t due = 0;
  std::string title;
  std::string message;
  std::string ticker;
  std::string smallIcon;
  Color smallIconColor{1, 1, 1, 1};
  std::string largeIcon;
  bool sound = true;
  bool vibration = true;
  bool light = true;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Withdraws every reminder of this application that has not been shown yet.
  virtual void CancelAll() = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
  // Several at once: a schedule kept in a file is written once for them all.
  virtual void ScheduleAll(const std::vector<LocalNotification>& notifications) = 0;
  // Shows what has fallen due; the services system calls it every frame.
  virtual void Poll() = 0;
};

}  // namespace kb
