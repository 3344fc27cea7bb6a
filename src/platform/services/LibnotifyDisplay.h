#pragma once
// A reminder on the desktop through libnotify (org.freedesktop.Notifications on the session
// bus). Only an existing session bus is used: none is ever started for the game.

#include <string>

#include "platform/services/Notifications.h"

namespace kb {

// Whether a session bus is there to ask (its address in the environment or the user's
// runtime directory).
bool SessionBusAvailable();
// False (and a logged reason) when no notification service takes it.
bool ShowOnDesktop(const std::string& appName, const LocalNotification& notification);

}  // namespace kb
