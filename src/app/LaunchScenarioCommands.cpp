// Scenario commands about launches and the calendar: quitting and starting the game again on
// the same stored data, and the wall clock that counts real days and hours.

#include <chrono>
#include <string>

#include "app/ScenarioCommands.h"
#include "platform/core/WallClock.h"

namespace kb::app {
namespace {

KB_SCENARIO_COMMAND(restart, "restart") {
  if (!args.empty()) return ctx.Malformed("restart takes nothing");
  if (!ctx.RequireStarted()) return false;
  ctx.Restart();
  return true;
}

KB_SCENARIO_COMMAND(clock, "clock set MOMENT | clock advance DURATION | clock system") {
  if (args.size() == 1 && args[0] == "system") {
    WallClock::Unpin();
    return true;
  }
  if (args.size() != 2) return ctx.Malformed("clock needs set MOMENT, advance DURATION or system");
  if (args[0] == "set") {
    WallClock::TimePoint when;
    if (!WallClock::ParseMoment(args[1], when))
      return ctx.Malformed("\"" + args[1] + "\" is not a moment like 2026-12-25T10:00:00 or 2026-12-25T10:00:00Z");
    WallClock::Pin(when);
    return true;
  }
  if (args[0] == "advance") {
    std::chrono::seconds by{};
    if (!WallClock::ParseDuration(args[1], by))
      return ctx.Malformed("\"" + args[1] + "\" is not a duration like 90, 30m, 5h or -2d");
    WallClock::Advance(by);
    return true;
  }
  return ctx.Malformed("clock needs set MOMENT, advance DURATION or system");
}

}  // namespace
}  // namespace kb::app
