// `bench FRAMES`: whole frames of a scripted moment, drawn by the GL renderer in a hidden window
// (needs a display; xvfb-run will do), taken in turns with and without the cameras that draw
// into part of the window over the main view (the minimap, the rear-view mirror), so the two
// figures come from the same run on the same machine load. The game's clock still steps the
// fixed frame time, so the script plays as it does headless; only the drawing is real.

#include <chrono>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "app/WindowedRun.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool IsOverlay(const Camera& camera) {
  const ViewportRect& v = camera.rect;
  return v.x > 0 || v.y > 0 || v.width < 1 || v.height < 1;
}

void ShowOverlays(const std::vector<Camera*>& overlays, bool on) {
  for (Camera* camera : overlays) camera->SetEnabled(on);
}

}  // namespace

KB_SCENARIO_COMMAND(bench, "bench FRAMES") {
  int frames = 0;
  if (args.size() != 1 || !detail::ParseArgument(args[0], frames) || frames <= 0)
    return ctx.Malformed("bench needs a number of frames");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  RenderSystem* render = host->engine().GetSystem<RenderSystem>();
  if (!render) return ctx.Fail("this game host has no render system");
  if (!DisplayAvailable()) return ctx.Fail("bench needs a display (run the script under xvfb-run)");
  WindowOptions window;
  window.hidden = true;
  window.vsync = false;  // measured frames must not wait for the screen
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(window);
  if (!gl) return ctx.Fail("no GL window for the benchmark (see the log)");
  std::unique_ptr<Renderer> headless = render->SetRenderer(std::move(gl));

  std::vector<Camera*> overlays;
  for (Camera* camera : Camera::allCameras())
    if (IsOverlay(*camera)) overlays.push_back(camera);
  std::vector<double> withMs, withoutMs;
  int drawsWith = 0, drawsWithout = 0;
  for (int i = 0; i < 2 * frames; ++i) {
    const bool shown = i % 2 == 0;
    ShowOverlays(overlays, shown);
    const auto start = SteadyClock::now();
    host->Frames(1);
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    (shown ? withMs : withoutMs).push_back(ms);
    (shown ? drawsWith : drawsWithout) = render->renderer().LastFrameStats().drawCalls;
  }
  ShowOverlays(overlays, true);
  render->SetRenderer(std::move(headless));

  const FrameTimes with = Summarise(withMs), without = Summarise(withoutMs);
  ctx.out() << std::fixed << std::setprecision(2) << "frames: " << frames << " each, in turns\n"
            << "with the " << overlays.size() << " overlay camera(s): median " << with.median
            << " ms, 99th percentile " << with.p99 << " ms, " << drawsWith << " draw calls\n"
            << "without them: median " << without.median << " ms, 99th percentile " << without.p99 << " ms, "
            << drawsWithout << " draw calls\n"
            << "ratio of the medians: " << (without.median > 0 ? with.median / without.median : 0.0) << "x\n";
  return true;
}

}  // namespace kb::app
