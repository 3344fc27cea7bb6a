// The keyboard and the game controller drive the player's car through the same driving
// input as the on-screen pedals, each as a source of its own, so none overrides another
// that is in use. R (or the controller's B) flips between drive and reverse; C (or the
// controller's Y) presses the camera button and V steps through the three views.

#include <memory>

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "app/ScenarioCommands.h"
#include "camera/CamaraSettings.h"
#include "hud/UI_handlerScript.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/DrivingInput.h"

KB_HOST_SETUP(drivingkeys, 32) {
  kb::DrivingSink sink;
  sink.report = [](const std::string& source, const kb::DrivingCommand& c) {
    kb::DrivingInput::Report(source, c.throttle, c.brake, c.steer);
  };
  sink.release = [](const std::string& source) { kb::DrivingInput::Release(source); };
  // In a level the HUD owns the gear: the keys take its D and R buttons' path (gear, display,
  // camera, and only while driving).
  sink.toggleGear = [] {
    if (UI_handlerScript* hud = UI_handlerScript::Instance.get())
      hud->SwitchGear();
    else
      kb::DrivingInput::SetReverse(!kb::DrivingInput::reverse());
  };
  sink.camera = [] {
    if (CamaraSettings* camera = CamaraSettings::Instance.get()) camera->ChangeCamaraFunction();
  };
  sink.cycleView = [] {
    if (CamaraSettings* camera = CamaraSettings::Instance.get()) camera->ChangeCameraAngle();
  };
  host.engine().AddSystem(std::make_unique<kb::DrivingControlsSystem>(std::move(sink)));
}

namespace kb::app {

// `key` taps a key for one frame; driving needs keys held over many frames.
KB_SCENARIO_COMMAND(hold, "hold KEY [off]") {
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "off"))
    return ctx.Malformed("hold needs a key name, and \"off\" to let it go");
  ctx.host().input().SetKey(args[0], args.size() == 1);
  return true;
}

}  // namespace kb::app
