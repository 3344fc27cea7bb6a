#pragma once
// Local notifications on this desktop. There is no background process and nothing starts
// with the session: the schedule is a file in the data directory, and a reminder is shown
// while the game runs, when its moment comes, or at the next start when it fell due while
// the game was closed. Shown reminders leave the schedule, so each shows once. A desktop
// notification service (org.freedesktop.Notifications on the session bus) shows them; where
// none runs, the reminder is logged and the game goes on.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/Notifications.h"

namespace kb {

class DesktopNotifications : public NotificationService {
 public:
  // Reads the schedule kept in `dataDir`; `appName` names the game to the notification service.
  DesktopNotifications(std::string dataDir, std::string appName);

  void CancelAll() override;
  void Schedule(const LocalNotification& notification) override;
  void ScheduleAll(const std::vector<LocalNotification>& notifications) override;
  void Poll() override;

  const std::vector<LocalNotification>& pending() const { return pending_; }
  static std::string ScheduleFile(const std::string& dataDir);

 protected:
  // Puts one reminder on the screen; false when it could not be shown.
  virtual bool Show(const LocalNotification& notification);
  // Takes what has fallen due off the schedule and shows the latest of it.
  void DeliverDue();

 private:
  void Load();
  void Save() const;
  std::string path_;
  std::string appName_;
  std::vector<LocalNotification> pending_;
  std::int64_t nextDue_ = 0;  // earliest due moment of the schedule (0 when empty)
};

}  // namespace kb
