#pragma once
// The services the host chose for this run (ad network, analytics, crash reporting, social
// SDK, local notifications), reached from anywhere in the game. A ServicesSystem owns them for the life of an
// engine and installs them here; with none installed every accessor returns nullptr and the
// callers skip the call (the game runs on without the service).

#include <functional>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/MainLoopQueue.h"
#include "platform/services/Notifications.h"
#include "platform/services/SocialSdk.h"

namespace kb {

class Services {
 public:
  static AdNetwork* Ads();
  static AnalyticsService* Analytics();
  static CrashReporter* Crashes();
  static SocialSdk* Social();
  static NotificationService* Notifications();
  // Where work raised off the main thread waits for the main loop (never null).
  static MainLoopQueue& MainLoop();
};

struct ServiceSet {
  std::unique_ptr<AdNetwork> ads;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<CrashReporter> crashes;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<NotificationService> notifications;
};

// Owns the services of one engine: installs them into Services when added, drains the
// main-loop queue and shows due reminders at the start of every frame, and uninstalls them when the engine goes.
class ServicesSystem : public EngineSystem {
 public:
  explicit ServicesSystem(ServiceSet services);
  ~ServicesSystem() override;
  void OnPhase(FramePhase phase) override;
  ServiceSet& services() { return services_; }
  // Swaps the ad network (before the game has created any ad).
  void SetAds(std::unique_ptr<AdNetwork> ads);

 private:
  ServiceSet services_;
};

}  // namespace kb
