#include "rewards/DateController.h"

#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "rewards/StoredMoment.h"

void DateController::Awake() { Instance = this; }

// The first run of an installation starts both counts at the same moment. Only the offline
// key is tested: a daily-gift key missing beside it is left for whoever offers the gift.
void DateController::Start() {
  if (kb::Prefs::HasKey(OfflineEarningsKey)) return;
  SetOfflineEarningLastTime();
  SetDailyGiftLastTime();
}

void DateController::StoreNow(const std::string& key) { kb::Prefs::SetString(key, StoredMoment::Encode(kb::WallClock::Now())); }

void DateController::SetDailyGiftLastTime() { StoreNow(DailyGiftKey); }
void DateController::SetOfflineEarningLastTime() { StoreNow(OfflineEarningsKey); }

std::optional<kb::WallClock::TimePoint> DateController::StoredMoment(const std::string& key) {
  if (!kb::Prefs::HasKey(key)) return std::nullopt;
  const std::string text = kb::Prefs::GetString(key, "");
  std::optional<kb::WallClock::TimePoint> moment = StoredMoment::Decode(text);
  if (!moment) kb::Log::Error("DateController: \"", key, "\" holds \"", text, "\", not a moment; counting from now");
  return moment;
}

// The span between the two instants: a change of the local offset (a summer-time switch, a
// journey) neither adds nor takes away time that did not pass.
DateController::TimeSpan DateController::Since(const std::string& key, kb::WallClock::TimePoint now) {
  const std::optional<kb::WallClock::TimePoint> then = StoredMoment(key);
  if (!then) return TimeSpan::zero();
  // In ticks before subtracting: two clock readings centuries apart overflow nanoseconds.
  return std::chrono::duration_cast<TimeSpan>(now.time_since_epoch()) -
         std::chrono::duration_cast<TimeSpan>(then->time_since_epoch());
}

DateController::TimeSpan DateController::GetTimeSpanDifference_DailyGift() {
  currentDate_DailyGift = kb::WallClock::Now();
  return Since(DailyGiftKey, currentDate_DailyGift);
}

DateController::TimeSpan DateController::GetTimeSpanDifference_OfflineEarnings() {
  currentDate_OfflineEarnings = kb::WallClock::Now();
  return Since(OfflineEarningsKey, currentDate_OfflineEarnings);
}

KB_REGISTER_COMPONENT(DateController) {
  r.Operation("SetDailyGiftLastTime", &DateController::SetDailyGiftLastTime)
      .Operation("SetOfflineEarningLastTime", &DateController::SetOfflineEarningLastTime);
}
