#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "adframework/PeerCall.h"
#include "menus/FullScreenSwitch.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Display.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/WindowInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"

namespace kb::app {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger break) counts as this long, so the game
// does not leap ahead after it.
constexpr double kLongestFrame = 0.1;
constexpr int kMaxWindowSide = 16384;
// Frames run before a benchmark starts counting: the first frames upload the static batch
// and build glyph textures.
constexpr int kBenchWarmup = 30;
// Without vsync (a display that refuses it) frames are paced to this rate instead of
// spinning as fast as the machine goes.
constexpr double kPacedFrameSeconds = 1.0 / 60.0;

double Milliseconds(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double CpuMilliseconds(std::clock_t ticks) { return 1000.0 * static_cast<double>(ticks) / CLOCKS_PER_SEC; }

// The scene's frames measured against empty frames (the same renderer clearing and presenting
// nothing) taken between them, one after every few scene frames, so that the load of a shared
// machine weighs on both sides of the ratio alike. A scene frame counts from its start to the
// next one's: presenting a frame overlaps the game's work on the next, and that period is what
// a player sees. The scene frames on either side of an empty one are left out: the one before
// is shown without overlap, and the one after finds no frame of its own to wait for, so it
// would pass for a frame of a fraction of the time.
class FrameBench {
 public:
  FrameBench(GlRenderer& renderer, RenderSystem& render, int sceneFrames)
      : renderer_(renderer), render_(render), wanted_(sceneFrames) {}

  void SceneFrameStarts(SteadyClock::time_point now) {
    const std::clock_t cpu = std::clock();
    if (lastStart_) {
      sceneMs_.push_back(Milliseconds(now - *lastStart_));
      sceneCpuMs_.push_back(CpuMilliseconds(cpu - lastCpu_));
      const RenderStats drawn = renderer_.LastFrameStats();
      triangles_.push_back(drawn.triangles);
      drawCalls_.push_back(drawn.drawCalls);
    }
    lastStart_.reset();
    lastCpu_ = cpu;
  }
  // After a measured scene frame; true when an empty frame was measured after it.
  bool SceneFrameStepped(SteadyClock::time_point started) {
    if (wanted_ <= 0) return false;
    if (!afterEmpty_) lastStart_ = started;
    afterEmpty_ = false;
    if (++stepped_ % kSceneFramesPerEmpty != 0) return false;
    renderer_.Present();
    lastStart_.reset();
    // The empty frame keeps the scene's scenery: without it, the renderer would let the
    // scenery go and bake it again for the next scene frame, which a player never waits for.
    empty_.staticBatches = render_.lastFrame().staticBatches;
    const auto start = SteadyClock::now();
    const std::clock_t cpu = std::clock();
    renderer_.Render(empty_);
    renderer_.Present();
    emptyMs_.push_back(Milliseconds(SteadyClock::now() - start));
    emptyCpuMs_.push_back(CpuMilliseconds(std::clock() - cpu));
    afterEmpty_ = true;
    return true;
  }

  void Report(std::ostream& out) const {
    const FrameTimes scene = Summarise(sceneMs_), empty = Summarise(emptyMs_);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    out << "frames: " << sceneMs_.size() << " scene frames and " << emptyMs_.size()
        << " empty frames, interleaved (one empty frame after every " << kSceneFramesPerEmpty << " scene frames)\n";
    out << "frame time: median " << scene.median << " ms, 99th percentile " << scene.p99 << " ms ("
        << ratio(1000.0, scene.median) << " fps at the median)\n";
    out << "empty frame: median " << empty.median << " ms, 99th percentile " << empty.p99 << " ms\n";
    out << "ratio to empty: " << ratio(scene.median, empty.median) << "x at the median, "
        << ratio(scene.p99, empty.p99) << "x at the 99th percentile\n";
    // The processor time of every thread of the game (the display server's aside): what a
    // frame costs, whatever else the machine is doing.
    const double sceneCpu = Summarise(sceneCpuMs_).median, emptyCpu = Summarise(emptyCpuMs_).median;
    out << "processor time: median " << sceneCpu << " ms a scene frame, " << emptyCpu << " ms an empty frame ("
        << ratio(sceneCpu, emptyCpu) << "x)\n";
    out << "sent to the GL: median " << Summarise(triangles_).median << " triangles and "
        << Summarise(drawCalls_).median << " draw calls a scene frame\n";
  }

 private:
  static constexpr int kSceneFramesPerEmpty = 6;
  GlRenderer& renderer_;
  RenderSystem& render_;
  const int wanted_;
  RenderFrame empty_;
  int stepped_ = 0;
  bool afterEmpty_ = false;
  std::optional<SteadyClock::time_point> lastStart_;
  std::clock_t lastCpu_ = 0;
  std::vector<double> sceneMs_, emptyMs_, sceneCpuMs_, emptyCpuMs_, triangles_, drawCalls_;
};

}  // namespace

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

bool ParseTimedCall(const std::string& text, TimedCall& call) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon > 6 ||
      text.find_first_not_of("0123456789") < colon)
    return false;
  std::string target = text.substr(colon + 1), arg;
  if (const size_t eq = target.find('='); eq != std::string::npos) {
    arg = target.substr(eq + 1);
    target.resize(eq);
  }
  const size_t dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) return false;
  call = {std::stoi(text.substr(0, colon)), target.substr(0, dot), target.substr(dot + 1), arg};
  return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto parse = [](const std::string& s, int& out) {
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return out > 0 && out <= kMaxWindowSide;
  };
  int w = 0, h = 0;
  if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

FrameTimes Summarise(std::vector<double> ms) {
  FrameTimes t;
  if (ms.empty()) return t;
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  t.median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  // Nearest rank: the smallest time that at least 99% of the frames do not exceed.
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
  t.p99 = ms[std::clamp<size_t>(rank, 1, n) - 1];
  return t;
}

int RunWindowed(const WindowedOptions& options, const HostOptions& hostOptions, std::ostream& out, std::ostream& err) {
  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  // Measured frames must not wait for the screen's refresh.
  window.vsync = options.vsync && options.benchFrames == 0;
  std::unique_ptr<GlRenderer> gl = GlRenderer::Create(window);
  if (!gl) return kNoWindow;
  GlRenderer* renderer = gl.get();

  // A game in a window is heard: the sound card, or silence (with a note in the log) without one.
  ScopedAudioBackend sound(AudioBackend::SoundCard);
  // And its reminders reach the player's desktop.
  HostOptions desktop = hostOptions;
  desktop.desktopNotifications = true;
  GameHost host(desktop);
  Engine& engine = host.engine();
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  InputSystem* input = engine.GetSystem<InputSystem>();
  if (!render || !input) {
    err << "this build's game host has no render or input system\n";
    return 2;
  }
  render->SetRenderer(std::move(gl));
  input->SetScreenSize({static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())});
  // The script backend stays inside, so the host's scripted input keeps working in a window.
  input->SwapBackend(MakeWindowInput(renderer->Width(), renderer->Height(), input->SwapBackend(nullptr),
                                     [input](int w, int h) {
                                       input->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
                                     }));
  Display::SetFullscreenBackend([renderer](bool on) { renderer->SetFullscreen(on); });
  struct BackendReset {
    ~BackendReset() { Display::SetFullscreenBackend({}); }
  } resetOnExit;
  // The game knows the mode it is in; a plain game comes back as the player last left the
  // settings page (screenshots and measurements keep the window they were given).
  const bool measuring = options.frames > 0 || options.benchFrames > 0 || !options.screenshot.empty();
  if (options.fullscreen || (!measuring && FullScreenSwitch::StoredChoice())) Display::SetFullscreen(true);

  bool shotTaken = false, shotSaved = false;
  const int lastFrame = options.benchFrames > 0 ? kBenchWarmup + options.benchFrames : options.frames;
  if (!options.screenshot.empty()) {
    render->SetAfterDraw([&](Renderer& r) {
      if (shotTaken || engine.clock().frameCount + 1 < lastFrame) return;
      shotTaken = true;
      shotSaved = r.Screenshot(options.screenshot);
    });
  }

  std::vector<TimedCall> calls;
  for (const std::string& text : options.calls) {
    TimedCall call;
    if (!ParseTimedCall(text, call)) {
      err << "--call expects FRAME:CLASS.OPERATION or FRAME:CLASS.OPERATION=ARG, got \"" << text << "\"\n";
      return 2;
    }
    calls.push_back(call);
  }

  if (options.setup) options.setup(host);
  if (!host.Boot(options.scene)) {
    err << "the game could not start (see the log above)\n";
    return 1;
  }
  // The first frame is up: the sound card can take its time to open now, before the first
  // page that plays anything.
  if (auto* audio = engine.GetSystem<AudioSystem>()) audio->device().Open();

  Application::ClearQuitRequest();
  FrameBench bench(*renderer, *render, options.benchFrames);
  const bool paced = options.vsync && options.benchFrames == 0 && !renderer->VsyncActive();
  const auto pace = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(kPacedFrameSeconds));
  auto previous = SteadyClock::now();
  std::string shownScene = engine.scenes().active().name();
  while (lastFrame <= 0 || engine.clock().frameCount < lastFrame) {
    const auto now = SteadyClock::now();
    const double dt = std::min(std::chrono::duration<double>(now - previous).count(), kLongestFrame);
    previous = now;
    bench.SceneFrameStarts(now);
    for (const TimedCall& call : calls)
      if (call.frame == engine.clock().frameCount) PeerCall::Call(call.component, call.operation, call.arg);
    engine.Step(dt);
    // A new page's first frame goes up at once: the player is waiting for it.
    if (const std::string& scene = engine.scenes().active().name(); scene != shownScene) {
      shownScene = scene;
      renderer->Present();
      Log::Info("scene \"", scene, "\" on screen");
    }
    if (engine.clock().frameCount > kBenchWarmup && bench.SceneFrameStepped(now)) {
      // The game does not see the time the empty frame took.
      previous = SteadyClock::now();
    }
    // The window's close button, or the game's own exit (the exit popup's "Yes").
    if (input->quitRequested() || Application::QuitRequested()) break;
    if (options.done && options.done()) break;
    if (paced) std::this_thread::sleep_until(now + pace);
  }

  if (options.benchFrames > 0) {
    out << std::fixed << std::setprecision(2) << "scene \"" << engine.scenes().active().name() << "\" at "
        << renderer->Width() << "x" << renderer->Height() << "\n";
    bench.Report(out);
    out << "last scene frame: " << render->lastFrame().meshes.size() << " moving meshes, "
        << render->staticBatch().instances.size() << " static instances, " << render->lastFrame().ui.items.size()
        << " UI items\n";
  }
  if (!options.screenshot.empty()) {
    if (!shotSaved) {
      err << "the screenshot " << options.screenshot << " was not saved\n";
      return 1;
    }
    out << "screenshot of frame " << lastFrame << " saved to " << options.screenshot << "\n";
  }
  return 0;
}

}  // namespace kb::app
