#include "platform/services/LibnotifyDisplay.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace kb {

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
  if (!notify_is_initted()) {
    if (!notify_init(appName.c_str())) {
      Log::Warning("the desktop notification library did not start; reminder: ", notification.message);
      return false;
    }
    // GLib ends the process when its session bus connection closes; a game that loses its
    // notification service must go on.
    if (GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      g_dbus_connection_set_exit_on_close(session, FALSE);
      g_object_unref(session);
    }
  }
  NotifyNotification* shown =
      notify_notification_new(notification.title.c_str(), notification.message.c_str(), "dialog-information");
  if (notification.sound)
    notify_notification_set_hint(shown, "sound-name", g_variant_new_string("message-new-instant"));
  notify_notification_set_category(shown, "x-kerbside.reminder");
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error);
  if (!ok) {
    Log::Warning("no desktop notification service took the reminder (", error ? error->message : "unknown error",
                 "): ", notification.message);
    if (error) g_error_free(error);
  }
  g_object_unref(G_OBJECT(shown));
  return ok;
}

}  // namespace kb
