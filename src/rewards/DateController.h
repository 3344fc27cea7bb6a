#pragma once
// Keeps the two reward moments in the stored settings, the last daily-gift offer and the last
// count of offline earnings, and answers how much time has passed since each. Time is the
// wall clock's (kb::WallClock), never game time. Lives with the framework root.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/WallClock.h"

class DateController : public kb::Component {
 public:
  // A signed span in ticks of 100 ns, the unit the stored moments count in.
  using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  static inline kb::Slot<DateController> Instance;
  static inline const std::string DailyGiftKey = "DailyGiftLastTime";
  static inline const std::string OfflineEarningsKey = "OfflineEarningsLastTime";

  // "Now" as the last elapsed query of each kind took it.
  kb::WallClock::TimePoint currentDate_OfflineEarnings{};
  kb::WallClock::TimePoint currentDate_DailyGift{};

  void SetDailyGiftLastTime();
  void SetOfflineEarningLastTime();
  // Time since the stored moment: negative after the clock was set back. A key that is absent
  // or does not hold a readable moment counts as now (zero), and writes nothing.
  TimeSpan GetTimeSpanDifference_DailyGift();
  TimeSpan GetTimeSpanDifference_OfflineEarnings();

  // The same without the instance (and without noting "now"), for work that may outlive it.
  static void StoreNow(const std::string& key);
  static TimeSpan Since(const std::string& key, kb::WallClock::TimePoint now);
  // The moment stored under `key`; nullopt when it is absent or unreadable.
  static std::optional<kb::WallClock::TimePoint> StoredMoment(const std::string& key);

 protected:
  void Awake() override;
  void Start() override;
};
