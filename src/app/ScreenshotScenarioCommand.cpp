// `screenshot FILE.png`: the frame as it stands, drawn by the GL renderer in a hidden window
// and saved, so a scripted moment (a popup half way through a flow) can be looked at. Needs a
// display (xvfb-run will do); the game's own timeline does not move.

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "app/WindowedRun.h"
#include "platform/core/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"

namespace kb::app {
namespace {

KB_SCENARIO_COMMAND(screenshot, "screenshot FILE.png") {
  if (args.size() != 1) return ctx.Malformed("screenshot needs a file name");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  RenderSystem* render = host->engine().GetSystem<RenderSystem>();
  if (!render) return ctx.Fail("this game host has no render system");
  if (!DisplayAvailable()) return ctx.Fail("screenshot needs a display (run the script under xvfb-run)");
  WindowOptions window;
  window.hidden = true;
  window.vsync = false;
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(window);
  if (!gl) return ctx.Fail("no GL window for the screenshot (see the log)");
  GlRenderer* renderer = gl.get();
  // The scene as it stands, read while the headless renderer is still in place.
  const RenderFrame& frame = render->lastFrame();
  std::unique_ptr<Renderer> headless = render->SetRenderer(std::move(gl));
  renderer->BeginFrame();
  renderer->Draw(frame);
  const bool saved = renderer->Screenshot(args[0]);
  renderer->EndFrame();
  render->SetRenderer(std::move(headless));
  return saved ? true : ctx.Fail("the screenshot could not be saved to " + args[0]);
}

}  // namespace
}  // namespace kb::app
