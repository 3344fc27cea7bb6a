#include "platform/services/LibnotifyDisplay.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

namespace kb {

namespace {

// libnotify, with the GLib object and bus libraries under it, is opened for the first reminder
// shown rather than loaded at exec: most runs show none.
constexpr const char* kLibnotifySoname = "libnotify.so.4";

struct Libnotify {
  decltype(&notify_is_initted) is_initted = nullptr;
  decltype(&notify_init) init = nullptr;
  decltype(&notify_notification_new) notification_new = nullptr;
  decltype(&notify_notification_set_hint) notification_set_hint = nullptr;
  decltype(&notify_notification_set_category) notification_set_category = nullptr;
  decltype(&notify_notification_show) notification_show = nullptr;
  decltype(&g_bus_get_sync) bus_get_sync = nullptr;
  decltype(&g_dbus_connection_set_exit_on_close) dbus_connection_set_exit_on_close = nullptr;
  decltype(&g_object_unref) object_unref = nullptr;
  decltype(&g_variant_new_string) variant_new_string = nullptr;
  decltype(&g_error_free) error_free = nullptr;
};

// Looked for once a process; nullptr when this machine has no usable libnotify.
const Libnotify* LoadLibnotify() {
  static const Libnotify* loaded = []() -> const Libnotify* {
    SharedLibrary object(kLibnotifySoname);
    // The GLib functions are found through libnotify's own dependencies.
    static Libnotify n;
    const bool ok = object.Find("notify_is_initted", n.is_initted) && object.Find("notify_init", n.init) &&
                    object.Find("notify_notification_new", n.notification_new) &&
                    object.Find("notify_notification_set_hint", n.notification_set_hint) &&
                    object.Find("notify_notification_set_category", n.notification_set_category) &&
                    object.Find("notify_notification_show", n.notification_show) &&
                    object.Find("g_bus_get_sync", n.bus_get_sync) &&
                    object.Find("g_dbus_connection_set_exit_on_close", n.dbus_connection_set_exit_on_close) &&
                    object.Find("g_object_unref", n.object_unref) &&
                    object.Find("g_variant_new_string", n.variant_new_string) &&
                    object.Find("g_error_free", n.error_free);
    return ok ? &n : nullptr;
  }();
  return loaded;
}

}  // namespace

bool SessionBusAvailable() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

bool ShowOnDesktop(const std::string& appName, const LocalNotification& notification) {
  // Without a bus GLib would try to launch one of its own: a background process the game
  // must not leave behind.
  if (!SessionBusAvailable()) {
    Log::Warning("no desktop session bus for notifications; reminder: ", notification.message);
    return false;
  }
  const Libnotify* notify = LoadLibnotify();
  if (!notify) {
    Log::Warning("the desktop notification library (", kLibnotifySoname, ") could not be loaded; reminder: ",
                 notification.message);
    return false;
  }
  if (!notify->is_initted()) {
    if (!notify->init(appName.c_str())) {
      Log::Warning("the desktop notification library did not start; reminder: ", notification.message);
      return false;
    }
    // GLib ends the process when its session bus connection closes; a game that loses its
    // notification service must go on.
    if (GDBusConnection* session = notify->bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      notify->dbus_connection_set_exit_on_close(session, FALSE);
      notify->object_unref(session);
    }
  }
  NotifyNotification* shown =
      notify->notification_new(notification.title.c_str(), notification.message.c_str(), "dialog-information");
  if (notification.sound)
    notify->notification_set_hint(shown, "sound-name", notify->variant_new_string("message-new-instant"));
  notify->notification_set_category(shown, "x-kerbside.reminder");
  GError* error = nullptr;
  const bool ok = notify->notification_show(shown, &error);
  if (!ok) {
    Log::Warning("no desktop notification service took the reminder (", error ? error->message : "unknown error",
                 "): ", notification.message);
    if (error) notify->error_free(error);
  }
  notify->object_unref(shown);
  return ok;
}

}  // namespace kb
