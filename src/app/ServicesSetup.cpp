// Plugs the services this build ships into every game host: the ad network the command line
// chose (the local simulation, or the scripted one for tests), analytics and crash reports
// kept in the data directory, the local social SDK, and local notifications (on the desktop
// in a window, recorded elsewhere).

#include <memory>

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "app/ServicesSetup.h"
#include "platform/core/Log.h"
#include "platform/scenefile/BuildConfig.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/RecordedNotifications.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/Services.h"

namespace kb::app {

std::unique_ptr<AdNetwork> MakeAdNetwork(const HostOptions& options) {
  if (options.ads == "scripted") return std::make_unique<ScriptedAdNetwork>();
  LocalAdSettings settings;
  settings.fillRate = BuildConfig::GetFloat("ads.fillRate", settings.fillRate);
  settings.loadLatency = BuildConfig::GetFloat("ads.loadLatency", settings.loadLatency);
  settings.watchTime = BuildConfig::GetFloat("ads.watchTime", settings.watchTime);
  std::string error;
  if (!CheckLocalAdSettings(settings, error)) {
    Log::Error("build settings: ads: ", error, "; using the built-in ad settings");
    settings = LocalAdSettings{};
  }
  if (options.ads != "local" && !options.ads.empty() && !ParseLocalAdSettings(options.ads, settings, error))
    Log::Error("--ads ", options.ads, ": ", error, "; using the build's ad settings");
  return std::make_unique<LocalAdNetwork>(settings, options.randomSeed);
}

KB_HOST_SETUP(services, 30) {
  ServiceSet set;
  set.ads = MakeAdNetwork(host.options());
  set.analytics = std::make_unique<LocalAnalytics>(host.dataDir());
  set.crashes = std::make_unique<LocalCrashReporter>(host.dataDir());
  set.social = std::make_unique<LocalSocialSdk>();
  if (host.options().desktopNotifications)
    set.notifications = std::make_unique<DesktopNotifications>(host.dataDir(), BuildConfig::GetString("productName", "kerbside"));
  else
    set.notifications = std::make_unique<RecordedNotifications>(host.dataDir());
  host.engine().AddSystem(std::make_unique<ServicesSystem>(std::move(set)));
}

}  // namespace kb::app
