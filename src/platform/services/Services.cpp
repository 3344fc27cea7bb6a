/*
 * Backs the static accessors with one process-wide table of raw pointers, while a ServicesSystem
 * keeps the owning ones. Building a system fills the table and destroying the one that filled it
 * empties it, so a pointer taken from an accessor must not outlive that system, nor an ad network
 * pointer a SetAds call. At each FrameStart the system polls the services it has and runs the work
 * queued for the main loop.
 */
#include "platform/services/Services.h"

namespace kb {

namespace {
// Borrowed pointers; owner names the system that filled them, so destroying an older system cannot
// wipe the entries of a newer one.
struct Installed {
  AdNetwork* ads = nullptr;
  AnalyticsService* analytics = nullptr;
  CrashReporter* crashes = nullptr;
  SocialSdk* social = nullptr;
  NotificationService* notifications = nullptr;
  ServicesSystem* owner = nullptr;
};
Installed& Current() {
  static Installed installed;
  return installed;
}
}  // namespace

AdNetwork* Services::Ads() { return Current().ads; }
AnalyticsService* Services::Analytics() { return Current().analytics; }
CrashReporter* Services::Crashes() { return Current().crashes; }
SocialSdk* Services::Social() { return Current().social; }
NotificationService* Services::Notifications() { return Current().notifications; }

MainLoopQueue& Services::MainLoop() {
  static MainLoopQueue queue;
  return queue;
}

ServicesSystem::ServicesSystem(ServiceSet services) : services_(std::move(services)) {
  // The engine that owns this system runs its frames on the thread that builds it.
  Services::MainLoop().SetMainThread(std::this_thread::get_id());
  Current() = {services_.ads.get(), services_.analytics.get(), services_.crashes.get(), services_.social.get(),
               services_.notifications.get(), this};
}

ServicesSystem::~ServicesSystem() {
  // Analytics first: its worker may still be switching crash collection on.
  services_.analytics.reset();
  // The crash reporter stays alive and installed until analytics is gone; only then is the table
  // emptied.
  if (Current().owner == this) Current() = {};
  // Then the other services, then what they queued: work for this engine's objects must
  // never run against the next engine's.
  services_ = {};
  Services::MainLoop().Clear();
}

void ServicesSystem::SetAds(std::unique_ptr<AdNetwork> ads) {
  services_.ads = std::move(ads);
  // The assignment above destroys the old network, so the installed pointer has to follow at once.
  if (Current().owner == this) Current().ads = services_.ads.get();
}

void ServicesSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::FrameStart) return;
  // Work that analytics posts while polled can run in this frame's Drain; what the ad or
  // notification Poll posts waits for a later one.
  if (services_.analytics) services_.analytics->Poll();
  Services::MainLoop().Drain();
  if (services_.ads) services_.ads->Poll();
  if (services_.notifications) services_.notifications->Poll();
}

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "available";
    case DependencyStatus::UnavailableDisabled: return "unavailable (disabled)";
    case DependencyStatus::UnavailableInvalid: return "unavailable (invalid)";
    case DependencyStatus::UnavailableMissing: return "unavailable (missing)";
    case DependencyStatus::UnavailablePermission: return "unavailable (permission)";
    case DependencyStatus::UnavailableUpdateRequired: return "unavailable (update required)";
    case DependencyStatus::UnavailableUpdating: return "unavailable (updating)";
    case DependencyStatus::UnavailableOther: return "unavailable";
  }
  return "?";
}

}  // namespace kb
