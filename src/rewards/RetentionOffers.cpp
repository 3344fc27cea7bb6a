/*
 * Starts a coroutine when the menu scene loads and leads the player through the reward pages,
 * waiting for one to close before it tries the next. The listener added in OnEnable starts it, and
 * menuOffersMade prevents a second round. Once the time away has been dealt with, counted_ allows
 * Update, a loss of focus and destruction to move the stored offline moment forward. Before that
 * the moment must stay put, because the hours away are measured from it.
 */
#include "rewards/RetentionOffers.h"

#include <chrono>
#include <optional>

#include "adframework/AdManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/Registry.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/DateController.h"
#include "rewards/OfflineEarningsPage.h"
#include "rewards/WelcomeGiftPage.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// A null page counts as not shown, so waiting on a missing page ends at once.
bool Shown(const kb::Component* page) { return page && page->gameObject()->activeInHierarchy(); }

// The local calendar day of a moment, counted from 1970-01-01.
std::int64_t LocalDay(kb::WallClock::TimePoint when) {
  // Adding the UTC offset makes the day change at local midnight: 23:30 UTC with an offset of 3600
  // seconds already belongs to the next day.
  const std::int64_t seconds =
      std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count() + kb::WallClock::UtcOffsetSeconds(when);
  // Integer division rounds toward zero, so negative values are rounded down by hand: -1 second
  // gives day -1, not day 0.
  return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

}  // namespace

void RetentionOffers::Awake() { Instance = this; }

void RetentionOffers::OnEnable() {
  if (kb::Engine* engine = kb::Engine::Current())
    loadedListener_ = engine->scenes().AddLoadedListener([this](kb::Scene& scene) {
      if (scene.name() != MenuSceneName || menuOffersMade) return;
      // Set before the coroutine starts its delay, so a menu loaded again during that wait begins
      // no second round.
      menuOffersMade = true;
      StartCoroutine(OfferOnMenu());
    });
}

void RetentionOffers::OnDisable() {
  if (kb::Engine* engine = kb::Engine::Current(); engine && loadedListener_) engine->scenes().RemoveLoadedListener(loadedListener_);
  loadedListener_ = 0;
}

bool RetentionOffers::WelcomeGiftDue() {
  const int reward = AdManager::instance ? AdManager::instance->WelcomeGiftReward : 0;
  return reward > 0 && !WelcomeGiftPage::Claimed();
}

// One page at a time: the welcome gift of a first start, then the time away, then the day's gift.
kb::Routine RetentionOffers::OfferOnMenu() {
  co_await kb::WaitForSeconds(menuOfferDelay);
  if (WelcomeGiftDue() && WelcomeGiftPage::instance) {
    WelcomeGiftPage::instance->Open();
    while (Shown(WelcomeGiftPage::instance.get())) co_await kb::NextFrame();
  }
  const double hours = HoursAwayToPay();
  if (hours > 0 && OfflineEarningsPage::Instance) OfflineEarningsPage::Instance->Open(hours);  // it starts the next count
  else KeepOfflineMomentCurrent();
  // The hours were read above, so from here on the stored moment may be overwritten without losing
  // time still to be paid.
  counted_ = true;
  lastKept_ = kb::WallClock::Now();
  while (Shown(OfflineEarningsPage::Instance.get())) co_await kb::NextFrame();
  if (DailyGiftDue() && DailyGiftPage::Instance) DailyGiftPage::Instance->Open();
}

double RetentionOffers::HoursAwayToPay() const {
  if (!DateController::Instance) return 0;
  const DateController::TimeSpan away = DateController::Instance->GetTimeSpanDifference_OfflineEarnings();
  const double hours = std::chrono::duration<double, std::ratio<3600>>(away).count();
  // The fraction is kept: with a minimum of 1, an absence of 0.9 hours gives 0 and one of 2.5
  // gives 2.5, which EarningsFor later rounds down.
  return hours >= minimumHoursAway ? hours : 0;
}

bool RetentionOffers::DailyGiftDue() {
  DateController* dates = DateController::Instance.get();
  if (!dates) return false;
  const std::optional<kb::WallClock::TimePoint> last = DateController::StoredMoment(DateController::DailyGiftKey);
  if (!last) {
    // Nothing readable to count from (lost, or damaged): the count starts today.
    dates->SetDailyGiftLastTime();
    return false;
  }
  if (dates->GetTimeSpanDifference_DailyGift() <= DateController::TimeSpan::zero()) return false;
  // Calendar days are compared, not spans of 24 hours: after a gift at 23:50 the next is due from
  // midnight, ten minutes later.
  return LocalDay(dates->currentDate_DailyGift) > LocalDay(*last);
}

// Static parts of the date controller only: this also runs at quit, when it may be gone.
void RetentionOffers::KeepOfflineMomentCurrent() {
  const std::string& key = DateController::OfflineEarningsKey;
  // A moment ahead of the clock stays: moving it back would pay the same hours again.
  if (DateController::Since(key, kb::WallClock::Now()) < DateController::TimeSpan::zero()) return;
  DateController::StoreNow(key);
}

void RetentionOffers::Update() {
  if (!counted_) return;
  const kb::WallClock::TimePoint now = kb::WallClock::Now();
  // Limits the writes to one per interval, although Update runs every frame.
  if (now - lastKept_ < std::chrono::duration<float>(keepMomentSeconds)) return;
  lastKept_ = now;
  KeepOfflineMomentCurrent();
}

void RetentionOffers::OnApplicationFocus(bool hasFocus) {
  // Play may end while the game is in the background, so the moment is stored as soon as the focus
  // goes.
  if (!hasFocus && counted_) KeepOfflineMomentCurrent();
}

void RetentionOffers::OnDestroy() {
  if (counted_) KeepOfflineMomentCurrent();
}

KB_REGISTER_COMPONENT(RetentionOffers) {
  r.Field("menuOfferDelay", &RetentionOffers::menuOfferDelay)
      .Field("minimumHoursAway", &RetentionOffers::minimumHoursAway)
      .Field("keepMomentSeconds", &RetentionOffers::keepMomentSeconds)
      .Field("menuOffersMade", &RetentionOffers::menuOffersMade);
}
