// Input settings every game host shares, and the scenario command that takes the window's
// focus away (as another window, a call or the home button would).

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "app/ScenarioCommands.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"

// Whether losing focus pauses a level is the player's stored choice, read when it happens
// so a change on the settings page counts at once.
KB_HOST_SETUP(focus, 31) {
  if (auto* input = host.engine().GetSystem<kb::InputSystem>())
    input->SetPauseOnFocusLoss([] { return kb::Prefs::GetInt(kb::InputSystem::kPauseOnFocusLossKey, 1) != 0; });
}

namespace kb::app {

KB_SCENARIO_COMMAND(focus, "focus lost|gained") {
  if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained"))
    return ctx.Malformed("focus needs \"lost\" or \"gained\"");
  ctx.host().input().SetFocus(args[0] == "gained");
  return true;
}

}  // namespace kb::app
