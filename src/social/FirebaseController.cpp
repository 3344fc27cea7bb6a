/*
 * Checks the analytics SDK's dependencies on a worker thread and, once they are available,
 * switches collection on and raises an atomic flag. Until then LogFirebaseEvent drops events
 * rather than queueing them. A shared link with a mutex joins the worker to the controller, so
 * that either may finish first. SDK exceptions are caught and logged here.
 */
#include "social/FirebaseController.h"

#include <exception>
#include <mutex>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/services/Services.h"

// Jointly owned by the controller and the pending check, so the mutex outlives whichever goes
// first. `self` is read and cleared under that mutex.
struct FirebaseController::Link {
  std::mutex mutex;
  FirebaseController* self = nullptr;
};

void FirebaseController::Awake() {
  Instance = this;
  link_ = std::make_shared<Link>();
  link_->self = this;
}

void FirebaseController::Start() {
  kb::AnalyticsService* analytics = kb::Services::Analytics();
  if (!analytics) {
    kb::Log::Warning("FirebaseController: no analytics in this build; events are dropped");
    return;
  }
  std::shared_ptr<Link> link = link_;
  // The worker gets the SDKs it may touch now; the services outlive its check.
  kb::CrashReporter* crashes = kb::Services::Crashes();
  try {
    analytics->CheckAndFixDependencies([link, analytics, crashes](kb::DependencyStatus status) {
      // Held for the whole handler, so OnDestroy waits for a running check instead of pulling the
      // controller away under it.
      std::lock_guard lock(link->mutex);
      if (link->self) link->self->OnDependencyCheck(status, analytics, crashes);
    });
  } catch (const std::exception& e) {
    kb::Log::Error("FirebaseController: the dependency check failed to start: ", e.what());
  }
}

void FirebaseController::OnDestroy() {
  // There is no link if Awake has not run.
  if (!link_) return;
  std::lock_guard lock(link_->mutex);
  // A check that ends later finds null and does nothing.
  link_->self = nullptr;
}

// Runs on the SDK's worker thread: it touches only this controller's fields (and the SDK).
void FirebaseController::OnDependencyCheck(kb::DependencyStatus status, kb::AnalyticsService* analytics,
                                           kb::CrashReporter* crashes) {
  if (status != kb::DependencyStatus::Available) {
    kb::Log::Error("Could not resolve all Firebase dependencies: ", kb::DependencyStatusName(status));
    return;
  }
  try {
    app = analytics->DefaultApp();
    analytics->SetAnalyticsCollectionEnabled(true);
    if (crashes) crashes->SetCrashCollectionEnabled(true);
    // Set last: an exception in the calls above leaves it false, and the release pairs with the
    // acquire in LogFirebaseEvent, so a reader seeing true also sees the setup done before it.
    IsFirebaseInitialized.store(true, std::memory_order_release);
  } catch (const std::exception& e) {
    kb::Log::Debug("FirebaseController: switching collection on failed: ", e.what());
  }
}

void FirebaseController::LogFirebaseEvent(const std::string& log, const std::string& paramname,
                                          const std::string& value) {
  if (!IsFirebaseInitialized.load(std::memory_order_acquire)) return;
  kb::AnalyticsService* analytics = kb::Services::Analytics();
  if (!analytics) return;
  try {
    analytics->LogEvent(log, {kb::AnalyticsParameter{paramname, value}});
  } catch (const std::exception& e) {
    kb::Log::Debug("FirebaseController: logging \"", log, "\" failed: ", e.what());
  }
}

void FirebaseController::LogCaughtException() {
  // Throws and catches its own exception to send the crash reporter a handled error; the caller
  // sees no exception.
  try {
    throw std::runtime_error("This exception should be caught");
  } catch (const std::exception& e) {
    if (kb::CrashReporter* crashes = kb::Services::Crashes()) crashes->ReportHandledError("std::runtime_error", e.what());
  }
}

// The flag is set by the dependency check's worker, so it is atomic; scripts and scene files read
// and write it like a plain bool.
template <>
struct kb::FieldTraits<std::atomic<bool>> {
  static bool Read(FieldReader& r, std::atomic<bool>& v) {
    // Read into a plain bool first, so a failed read leaves the atomic's value untouched.
    bool b = false;
    if (!r.ReadBool(b)) return false;
    v = b;
    return true;
  }
  static std::string Text(const std::atomic<bool>& v) { return v ? "true" : "false"; }
};

KB_REGISTER_COMPONENT(FirebaseController) {
  r.Field("IsFirebaseInitialized", &FirebaseController::IsFirebaseInitialized)
      .Operation("LogCaughtException", &FirebaseController::LogCaughtException);
}
