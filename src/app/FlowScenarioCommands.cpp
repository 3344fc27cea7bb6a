// Scenario commands of the scene flow.

#include <string>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

// Small scenes build in a single frame, so a script that wants to watch the loading bar
// climb slows the background loads down to a few objects per frame.
KB_SCENARIO_COMMAND(loadrate, "loadrate N") {
  int n = 0;
  if (args.size() != 1 || !detail::ParseArgument(args[0], n) || n < 1)
    return ctx.Malformed("loadrate needs a number of objects per frame (1 or more)");
  ctx.host().engine().scenes().SetObjectsPerFrame(n);
  return true;
}

}  // namespace
}  // namespace kb::app
