#pragma once
// `kerbside autopilot LEVELS`: the autopilot plays the levels headless and prints its table;
// `kerbside --autopilot LEVELS`: the same drive in a window, the game's demo.

#include <ostream>
#include <string>

#include "app/GameHost.h"
#include "app/WindowedRun.h"

namespace kb::app {

// Exit code 0 when every level was won, 1 when one was not, 2 for levels that do not parse.
int RunAutopilot(const std::string& levels, const HostOptions& host, std::ostream& out, std::ostream& err);
int RunAutopilotWindowed(const std::string& levels, WindowedOptions windowed, const HostOptions& host,
                         std::ostream& out, std::ostream& err);

}  // namespace kb::app
