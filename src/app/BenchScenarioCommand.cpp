// `bench FRAMES`: frame times of a scripted moment drawn by the GL renderer in a hidden window
// (needs a display; xvfb-run will do). The game's clock still steps the fixed frame time, so
// the script plays exactly as it does headless; only the drawing is real.

#include <chrono>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "app/WindowedRun.h"
#include "platform/core/Engine.h"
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

// Whole frames as the game runs them, then the last of them drawn again as it is and without
// its overlay cameras: what the minimap and the mirror cost, measured in the same run.
KB_SCENARIO_COMMAND(bench, "bench FRAMES") {
  int frames = 0;
  if (args.size() != 1 || !detail::ParseArgument(args[0], frames) || frames <= 0)
    return ctx.Malformed("bench needs a number of frames");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  if (!DisplayAvailable()) return ctx.Fail("bench needs a display (run the script under xvfb-run)");
  WindowOptions window;
  window.hidden = true;
  window.vsync = false;  // measured frames must not wait for the screen
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(window);
  if (!gl) return ctx.Fail("no GL window for the benchmark (see the log)");
  RenderSystem* render = Drawing(ctx);
  std::unique_ptr<Renderer> headless = render->SetRenderer(std::move(gl));
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto start = SteadyClock::now();
    host->Frames(1);
    ms.push_back(MillisecondsSince(start));
  }
  const FrameTimes whole = Summarise(ms);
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
  render->SetRenderer(std::move(headless));
  return true;
}

}  // namespace kb::app
