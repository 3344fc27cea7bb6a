#pragma once
// The notifications of headless runs and tests: the desktop schedule, kept in the data
// directory as on the desktop, with every reminder that falls due recorded instead of
// shown, and every withdrawal counted.

#include <vector>

#include "platform/services/DesktopNotifications.h"

namespace kb {

class RecordedNotifications : public DesktopNotifications {
 public:
  explicit RecordedNotifications(std::string dataDir) : DesktopNotifications(std::move(dataDir), "kerbside") {}

  void CancelAll() override;
  void ScheduleAll(const std::vector<LocalNotification>& notifications) override;

  // Since this backend was made (one launch of the game).
  const std::vector<LocalNotification>& shown() const { return shown_; }
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
  int withdrawn() const { return withdrawn_; }

 protected:
  bool Show(const LocalNotification& notification) override;

 private:
  std::vector<LocalNotification> shown_;
  std::vector<LocalNotification> scheduled_;
  int withdrawn_ = 0;
};

}  // namespace kb
