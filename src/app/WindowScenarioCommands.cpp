// Scenario commands that draw: a script can play in a real window (on a virtual display in
// tests), save what the player sees at a chosen moment, and measure frame times there. The
// game's clock still steps the fixed frame time, so a windowed script plays exactly as it
// does headless; only the drawing is real.

#include <chrono>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "app/WindowedRun.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

using SteadyClock = std::chrono::steady_clock;

double MillisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

RenderSystem* Drawing(ScenarioContext& ctx) { return ctx.host().engine().GetSystem<RenderSystem>(); }

bool InWindow(ScenarioContext& ctx) {
  RenderSystem* render = Drawing(ctx);
  return render && dynamic_cast<GlRenderer*>(&render->renderer()) != nullptr;
}

// Cameras that draw into part of the window over the main view (the minimap, the mirror).
bool IsOverlay(const RenderCamera& camera) {
  const ViewportRect& v = camera.viewport;
  return v.x > 0 || v.y > 0 || v.width < 1 || v.height < 1;
}

double RenderMs(Renderer& renderer, const RenderFrame& frame) {
  const auto start = SteadyClock::now();
  renderer.Render(frame);
  return MillisecondsSince(start);
}

}  // namespace

KB_SCENARIO_COMMAND(window, "window WxH") {
  int width = 0, height = 0;
  if (args.size() != 1 || !ParseWindowSize(args[0], width, height))
    return ctx.Malformed("window needs a size such as 1280x720");
  if (ctx.started()) return ctx.Malformed("window comes before `start`");
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;  // measured frames must not wait for the screen
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(options);
  if (!gl) return ctx.Fail("no OpenGL 3.3 window could be opened (see the log)");
  const Vector2 size{static_cast<float>(gl->Width()), static_cast<float>(gl->Height())};
  Drawing(ctx)->SetRenderer(std::move(gl));
  if (auto* input = ctx.host().engine().GetSystem<InputSystem>()) input->SetScreenSize(size);
  return true;
}

KB_SCENARIO_COMMAND(screenshot, "screenshot FILE.png") {
  if (args.size() != 1) return ctx.Malformed("screenshot needs a file name");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  if (!InWindow(ctx)) return ctx.Malformed("screenshot needs a `window` line before `start`");
  bool saved = false;
  RenderSystem* render = Drawing(ctx);
  render->SetAfterDraw([&](Renderer& r) { saved = r.Screenshot(args[0]); });
  host->Frames(1);
  render->SetAfterDraw({});
  if (!saved) return ctx.Fail("the screenshot " + args[0] + " was not saved");
  ctx.out() << "screenshot saved to " << args[0] << "\n";
  return true;
}

// Whole frames as the game runs them, then the last of them drawn again as it is and without
// its overlay cameras: what the minimap and the mirror cost, measured in the same run.
KB_SCENARIO_COMMAND(bench, "bench FRAMES") {
  int frames = 0;
  if (args.size() != 1 || !detail::ParseArgument(args[0], frames) || frames <= 0)
    return ctx.Malformed("bench needs a number of frames");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  if (!InWindow(ctx)) return ctx.Malformed("bench needs a `window` line before `start`");
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto start = SteadyClock::now();
    host->Frames(1);
    ms.push_back(MillisecondsSince(start));
  }
  const FrameTimes whole = Summarise(ms);
  RenderSystem* render = Drawing(ctx);
  const RenderFrame& last = render->lastFrame();
  RenderFrame plain = last;
  std::erase_if(plain.cameras, IsOverlay);
  const size_t overlays = last.cameras.size() - plain.cameras.size();
  // Taken in turns, so a machine busy with other work slows both alike.
  std::vector<double> withMs, withoutMs;
  for (int i = 0; i < frames; ++i) {
    withMs.push_back(RenderMs(render->renderer(), last));
    withoutMs.push_back(RenderMs(render->renderer(), plain));
  }
  const double with = Summarise(withMs).median, without = Summarise(withoutMs).median;
  ctx.out() << std::fixed << std::setprecision(2) << "frames: " << frames << ", median " << whole.median
            << " ms, 99th percentile " << whole.p99 << " ms\n"
            << "last frame drawn again: median " << with << " ms with its " << overlays
            << " overlay camera(s), " << without << " ms without, ratio " << (without > 0 ? with / without : 0.0)
            << "x\n";
  return true;
}

}  // namespace kb::app
