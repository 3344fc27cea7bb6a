// Frame cost of the GL renderer on a busy little city against an empty clear-and-present
// frame, in the same run and window. Run under Xvfb at 1280x720:
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render
// KB_RENDER_SCREENSHOT=path.png picks where the city's last frame is saved.

#include <benchmark/benchmark.h>

// g++ 12 reports a false -Wrestrict inside std::string when a UI variant moves (GCC PR 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "platform/render/GlRenderer.h"

namespace kb {
namespace {

// Times whole frames through one GlRenderer: first a frame that only clears, then a city with
// traffic, two cameras and a HUD. The city is built once and handed to each frame by pointer,
// while cars and HUD are rebuilt for every frame, inside the timed section. TimeFrames does the
// measuring for both benchmarks. The empty frame is registered first because the city's median is
// divided by its median, kept in g_emptyMedianMs. After its timing the city benchmark draws one
// more frame and saves it as a picture.
constexpr float kBlock = 44.f;      // distance between road centres
constexpr float kRoadWidth = 12.f;
constexpr int kBlocksPerSide = 10;  // 10 x 10 blocks of 10 buildings
constexpr int kCars = 40;

// The window is made on the first call and kept for the rest of the run. A failed creation is kept
// too: later calls return null again without a retry, so callers must check.
GlRenderer* SharedRenderer() {
  static std::unique_ptr<GlRenderer> renderer = [] {
    WindowOptions options;
    options.title = "kerbside render bench";
    // With vsync on, frame times would be held to the display's refresh and hide the renderer's
    // own cost.
    options.vsync = false;
    return GlRenderer::Create(options);
  }();
  return renderer.get();
}

Color Pastel(std::mt19937& rng) {
  static const Color palette[] = {{0.93f, 0.86f, 0.74f}, {0.85f, 0.62f, 0.5f}, {0.74f, 0.8f, 0.86f},
                                  {0.95f, 0.93f, 0.88f}, {0.7f, 0.74f, 0.62f}, {0.88f, 0.76f, 0.55f},
                                  {0.62f, 0.66f, 0.72f}, {0.9f, 0.7f, 0.68f}};
  // The range 0 to 7 must follow the palette's eight entries. The draw also advances the shared
  // generator, so an extra call would change every building after it.
  return palette[std::uniform_int_distribution<int>(0, 7)(rng)];
}

// Eleven roads bound ten blocks: i runs from 0 to 10, giving -220 to 220, and road 5 is the avenue
// at 0.
float RoadCentre(int i) { return (i - kBlocksPerSide / 2) * kBlock; }

void AddRoadsAndKerbs(std::vector<MeshInstance>& out) {
  // Ten blocks and one road width, 452 in all, so a road also covers the full width of the
  // crossings at its two ends.
  float length = kBlock * kBlocksPerSide + kRoadWidth;
  RenderMaterial asphalt{{0.36f, 0.37f, 0.4f}, SurfaceLook::Asphalt};
  RenderMaterial kerb{{0.8f, 0.18f, 0.16f}, SurfaceLook::KerbStripes};
  for (int i = 0; i <= kBlocksPerSide; ++i) {
    float c = RoadCentre(i);
    out.push_back(MeshInstance::Make(PrimitiveKind::Box, {c, 0.05f, -kBlock / 2}, {}, {kRoadWidth, 0.1f, length}, asphalt));
    // Cross roads sit a hair higher so their marks win where the two meet.
    out.push_back(MeshInstance::Make(PrimitiveKind::Box, {-kBlock / 2, 0.06f, c}, Quaternion::Euler(0, 90, 0),
                                     {kRoadWidth, 0.1f, length}, asphalt));
  }
  // Kerbs only along the main avenue the chase camera drives down.
  for (float side : {-1.f, 1.f}) {
    // Centred 0.2 beyond the road's edge at 6, the 0.4 wide kerb starts exactly where the asphalt
    // stops.
    out.push_back(MeshInstance::Make(PrimitiveKind::Box, {side * (kRoadWidth / 2 + 0.2f), 0.14f, -kBlock / 2}, {},
                                     {0.4f, 0.28f, length}, kerb));
  }
}

// Adds eleven boxes: the pavement slab and ten buildings. For each building the generator is drawn
// on for width, depth, height and colour, in that order; changing the order gives another city
// from the same seed.
void AddBlock(std::vector<MeshInstance>& out, float cx, float cz, std::mt19937& rng) {
  float inner = kBlock - kRoadWidth;
  out.push_back(MeshInstance::Make(PrimitiveKind::Box, {cx, 0.12f, cz}, {}, {inner, 0.24f, inner},
                                   {{0.72f, 0.71f, 0.68f}}));
  std::uniform_real_distribution<float> height(7.f, 34.f), jitter(-0.6f, 0.6f);
  // Ten buildings around the edge of the block, fronts on the pavement, a yard in the middle.
  const float slots[10][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0},
                              {-1, 1},  {0, 1},  {1, 1},  {-0.33f, 0}, {0.33f, 0}};
  // With inner = 32 the step is about 8.67. A building is at most 0.6 narrower than the step, so
  // neighbours along an edge never touch.
  float step = (inner - 6.f) / 3.f;  // 3 m of pavement along each road
  for (const auto& slot : slots) {
    float w = step - 1.2f + jitter(rng), d = step - 1.2f + jitter(rng), h = height(rng);
    // Picks out just the two inner slots at -0.33 and 0.33, which come out 3.5 to 17 high instead
    // of 7 to 34.
    if (slot[1] == 0 && std::fabs(slot[0]) < 0.5f) h *= 0.5f;
    // The slab's top is at 0.24, so raising the centre by half the height plus 0.24 stands the
    // building on it.
    out.push_back(MeshInstance::Make(PrimitiveKind::Box, {cx + slot[0] * step, h / 2 + 0.24f, cz + slot[1] * step},
                                     {}, {w, h, d}, {Pastel(rng), SurfaceLook::BuildingWindows}));
  }
}

void AddTrees(std::vector<MeshInstance>& out) {
  for (int i = -20; i < 20; ++i) {
    for (float side : {-1.f, 1.f}) {
      // Trees stand on the pavement slab, 1.6 outside the avenue's edge, every 11 from z = -215 to
      // 214.
      Vector3 base{side * (kRoadWidth / 2 + 1.6f), 0.24f, i * 11.f + 5.f};
      out.push_back(MeshInstance::Make(PrimitiveKind::Cylinder, base + Vector3{0, 1.2f, 0}, {}, {0.3f, 2.4f, 0.3f},
                                       {{0.45f, 0.32f, 0.2f}}));
      // The crown spans 2.3 to 4.5 above the base and the trunk ends at 2.4, so the small overlap
      // leaves no gap.
      out.push_back(MeshInstance::Make(PrimitiveKind::Cylinder, base + Vector3{0, 3.4f, 0}, {}, {2.2f, 2.2f, 2.2f},
                                       {{0.3f, 0.58f, 0.26f}}));
    }
  }
}

// Gives 1,285 instances: the ground, 22 roads, 2 kerbs, 1,100 block boxes and 160 tree parts. The
// fixed seed keeps the scene the same from run to run, so timings can be compared.
StaticBatch BuildCity() {
  StaticBatch city;
  city.id = 1;
  std::mt19937 rng(7);
  city.instances.push_back(MeshInstance::Make(PrimitiveKind::Plane, {0, 0, 0}, {}, {1400, 1, 1400},
                                              {{0.42f, 0.62f, 0.3f}, SurfaceLook::Grass}));
  AddRoadsAndKerbs(city.instances);
  for (int bx = 0; bx < kBlocksPerSide; ++bx) {
    for (int bz = 0; bz < kBlocksPerSide; ++bz) {
      AddBlock(city.instances, RoadCentre(bx) + kBlock / 2, RoadCentre(bz) + kBlock / 2, rng);
    }
  }
  AddTrees(city.instances);
  return city;
}

// A car of a body, a cabin sloping to the windscreen, and four wheels.
void AddCar(std::vector<MeshInstance>& out, Vector3 position, float heading, Color paint) {
  Quaternion turn = Quaternion::Euler(0, heading, 0);
  // Turns an offset in the car's own frame by the heading before adding the position, so all seven
  // parts stay together at any angle.
  auto at = [&](Vector3 local) { return position + turn * local; };
  out.push_back(MeshInstance::Make(PrimitiveKind::Box, at({0, 0.62f, 0}), turn, {1.8f, 0.6f, 4.2f}, {paint}, 0, true));
  out.push_back(MeshInstance::Make(PrimitiveKind::Box, at({0, 1.18f, -0.35f}), turn, {1.6f, 0.52f, 1.9f},
                                   {{0.16f, 0.2f, 0.26f}}));
  // The wedge starts at z = 0.6, where the cabin box ends, so the slope continues the roof without
  // a gap.
  out.push_back(MeshInstance::Make(PrimitiveKind::Wedge, at({0, 1.18f, 0.95f}), turn, {1.6f, 0.52f, 0.7f},
                                   {{0.16f, 0.2f, 0.26f}}));
  // The 90 degree roll applies first and lays the cylinder's upright axis across the car; the
  // heading then turns it with the body.
  Quaternion wheelTurn = turn * Quaternion::Euler(0, 0, 90);
  for (float x : {-0.92f, 0.92f}) {
    for (float z : {-1.35f, 1.35f}) {
      out.push_back(MeshInstance::Make(PrimitiveKind::Cylinder, at({x, 0.36f, z}), wheelTurn, {0.72f, 0.3f, 0.72f},
                                       {{0.08f, 0.08f, 0.09f}}));
    }
  }
}

// Places each car from its index and the time alone, with no state kept between frames, so the
// same time always gives the same picture. The player's car does not move. Of the other 39, every
// third goes on a cross street and the rest on the avenue.
void AddTraffic(std::vector<MeshInstance>& out, float time) {
  static const Color paints[] = {{0.85f, 0.15f, 0.12f}, {0.15f, 0.35f, 0.8f}, {0.95f, 0.8f, 0.15f},
                                 {0.92f, 0.92f, 0.92f}, {0.2f, 0.6f, 0.3f},  {0.1f, 0.1f, 0.12f}};
  AddCar(out, {1.9f, 0, 16.f}, 0, {0.95f, 0.45f, 0.1f});  // the player's car
  for (int i = 1; i < kCars; ++i) {
    bool crossStreet = i % 3 == 0;
    float lane = (i % 2 ? 1.9f : -1.9f);
    // Wraps each car onto a stretch of 400 centred on 0. Car 1 at time 0 gives fmod(1037, 400) -
    // 200 = 37. fmod keeps the sign of its first argument, so the 1000 holds it positive for cars
    // moving backwards; for car 2 that lasts until time 134.
    float along = std::fmod(i * 37.f + time * (lane > 0 ? 8.f : -8.f) + 1000.f, 400.f) - 200.f;
    float road = RoadCentre(i % (kBlocksPerSide + 1));
    // Keep the avenue clear around the player's car.
    if (!crossStreet && lane > 0 && std::fabs(along + 8.f - 16.f) < 12.f) along += 30.f;
    Vector3 position = crossStreet ? Vector3{along, 0, road - kBlock / 2 + lane} : Vector3{lane, 0, along + 8.f};
    // The heading must agree with the sign of the speed above: odd cars move towards +z or +x,
    // even ones the other way, or they would drive in reverse.
    float heading = crossStreet ? (lane > 0 ? 90.f : 270.f) : (lane > 0 ? 0.f : 180.f);
    AddCar(out, position, heading, paints[i % 6]);
  }
  // Lies 0.01 above the avenue's top at 0.1; at equal height the two surfaces would flicker
  // through each other.
  out.push_back(MeshInstance::Make(PrimitiveKind::Plane, {-2.6f, 0.11f, 30.f}, {}, {3.f, 1, 5.5f},
                                   {{0.98f, 0.85f, 0.2f}, SurfaceLook::ParkingBay}));
}

// Sits 8.5 behind the player's car in the same lane, pitched 13 degrees down.
RenderCamera ChaseCamera() {
  RenderCamera camera;
  camera.position = {1.9f, 3.6f, 7.5f};
  camera.rotation = Quaternion::Euler(13.f, 0, 0);
  camera.fieldOfView = 60.f;
  camera.farPlane = 400.f;
  const float layerDistances[8] = {200, 150, 100, 80, 50, 80, 50, 50};
  // Fills entries 24 to 31, so layer 24 gets 200 and layer 31 gets 50; the earlier entries keep
  // their defaults.
  std::copy(std::begin(layerDistances), std::end(layerDistances), camera.layerCullDistances.begin() + 24);
  return camera;
}

RenderCamera MinimapCamera() {
  RenderCamera camera;
  // Straight above the player's car, and well over the tallest building; the far plane of 200
  // still reaches the ground 120 below.
  camera.position = {1.9f, 120.f, 16.f};
  camera.rotation = Quaternion::Euler(90.f, 0, 0);
  camera.orthographic = true;
  camera.orthographicSize = 45.f;
  camera.nearPlane = 1.f;
  camera.farPlane = 200.f;
  // In fractions of the window: at 1280 wide, 0.79 and 0.19 give x = 1011 and a width of 243, the
  // figures the MAP label in Hud uses. Move both together.
  camera.viewport = {0.79f, 0.62f, 0.19f, 0.34f};
  camera.clear = CameraClear::Colour;
  camera.clearColour = {0.3f, 0.32f, 0.35f};
  camera.depth = 1;
  return camera;
}

UiQuad Panel(UiRectArea rect, Color colour, float radius) {
  UiQuad quad;
  quad.rect = rect;
  quad.colour = colour;
  quad.cornerRadius = radius;
  return quad;
}

UiQuad Icon(UiRectArea rect, UiIcon icon, Color colour = Color::White()) {
  UiQuad quad;
  quad.rect = rect;
  quad.icon = icon;
  quad.colour = colour;
  return quad;
}

UiText Label(std::string text, UiRectArea rect, float size, TextAnchor anchor = TextAnchor::MiddleLeft,
             Color colour = Color::White()) {
  UiText label;
  label.text = std::move(text);
  label.rect = rect;
  label.fontSize = size;
  label.anchor = anchor;
  label.colour = colour;
  return label;
}

// Rectangles are laid out in pixels for a 1280x720 window. Items are listed back to front, panels
// before the icons and labels that sit on them, so the order of the pushes matters.
UiDrawList Hud() {
  const Color glass{0.06f, 0.08f, 0.12f, 0.62f};
  UiDrawList ui;
  auto& items = ui.items;
  items.push_back(Panel({24, 20, 430, 120}, glass, 18));
  items.push_back(Label("Level 3", {44, 28, 300, 44}, 34));
  items.push_back(Label("Park in the yellow bay", {44, 70, 400, 30}, 22, TextAnchor::MiddleLeft, {0.85f, 0.9f, 1.f}));
  UiQuad track = Panel({44, 108, 390, 14}, {1, 1, 1, 0.2f}, 7);
  UiQuad bar = Panel({44, 108, 390, 14}, {0.25f, 0.8f, 0.4f}, 7);
  bar.fill = QuadFill::Horizontal;
  // Same rectangle as the track, filled for about 242 of its 390 pixels, so the track shows
  // through as the part still to go.
  bar.fillAmount = 0.62f;
  items.insert(items.end(), {track, bar});

  items.push_back(Panel({474, 20, 200, 64}, glass, 18));
  items.push_back(Icon({486, 28, 48, 48}, UiIcon::Coin));
  items.push_back(Label("1,250", {542, 28, 130, 48}, 32));
  UiQuad timer = Panel({700, 20, 64, 64}, {1.f, 0.78f, 0.2f, 0.9f}, 32);
  timer.fill = QuadFill::Radial;
  timer.fillAmount = 0.7f;
  items.push_back(Panel({700, 20, 64, 64}, glass, 32));
  items.push_back(timer);
  // Covers the middle of the radial fill, 10 pixels in on each side, which turns the filled disc
  // into a ring round the number.
  items.push_back(Panel({710, 30, 44, 44}, {0.1f, 0.12f, 0.16f, 1}, 22));
  items.push_back(Label("42", {700, 20, 64, 64}, 22, TextAnchor::MiddleCenter));
  items.push_back(Icon({790, 22, 28, 60}, UiIcon::TrafficLightGreen));
  items.push_back(Icon({834, 30, 44, 44}, UiIcon::Star));
  items.push_back(Icon({878, 30, 44, 44}, UiIcon::Star));
  items.push_back(Icon({922, 30, 44, 44}, UiIcon::Star, {1, 1, 1, 0.3f}));

  // The minimap sits in the camera viewport at the top right; a frame and the player arrow.
  items.push_back(Icon({1161, 121, 30, 30}, UiIcon::ArrowUp, {1.f, 0.55f, 0.1f}));
  items.push_back(Label("MAP", {1011, 262, 243, 30}, 18, TextAnchor::MiddleCenter, {1, 1, 1, 0.85f}));

  for (float x : {36.f, 186.f}) items.push_back(Panel({x, 560, 130, 130}, glass, 65));
  items.push_back(Icon({66, 590, 70, 70}, UiIcon::ArrowLeft));
  items.push_back(Icon({216, 590, 70, 70}, UiIcon::ArrowRight));
  items.push_back(Panel({1000, 540, 110, 150}, glass, 20));
  items.push_back(Icon({1020, 560, 70, 110}, UiIcon::Pedal, {0.9f, 0.3f, 0.25f}));
  items.push_back(Panel({1130, 520, 120, 170}, glass, 20));
  items.push_back(Icon({1145, 540, 90, 130}, UiIcon::Pedal, {0.35f, 0.85f, 0.4f}));
  items.push_back(Panel({1130, 420, 56, 56}, glass, 14));
  items.push_back(Icon({1138, 428, 40, 40}, UiIcon::SoundOn));
  items.push_back(Panel({1196, 420, 56, 56}, glass, 14));
  items.push_back(Icon({1202, 426, 44, 44}, UiIcon::SteeringWheel, {0.85f, 0.88f, 0.92f}));
  items.push_back(Panel({540, 650, 200, 46}, glass, 23));
  items.push_back(Label("D  |  R", {540, 650, 200, 46}, 26, TextAnchor::MiddleCenter));
  return ui;
}

const StaticBatch& City() {
  // Built on first use and never destroyed before exit, so the pointer that BusyFrame stores stays
  // valid for every frame.
  static const StaticBatch city = BuildCity();
  return city;
}

RenderFrame BusyFrame(float time) {
  RenderFrame frame;
  frame.cameras = {ChaseCamera(), MinimapCamera()};
  frame.staticBatches = {&City()};
  AddTraffic(frame.meshes, time);
  frame.ui = Hud();
  return frame;
}

// The baseline: one camera that clears to a colour, with no meshes and no UI.
RenderFrame EmptyFrame() {
  RenderFrame frame;
  RenderCamera camera;
  camera.clear = CameraClear::Colour;
  frame.cameras.push_back(camera);
  return frame;
}

// Zero means the empty frame has not been measured, for instance when a filter leaves it out; the
// ratio counter is then omitted.
double g_emptyMedianMs = 0;

// Calls makeFrame with 0, 1, 2 and so on, and takes its own sample of every frame, since the
// library's mean would hide slow outliers. A non-null medianOut marks the baseline run: it
// receives the median and gets no ratio counter.
template <class MakeFrame>
void TimeFrames(benchmark::State& state, MakeFrame makeFrame, double* medianOut) {
  GlRenderer* renderer = SharedRenderer();
  if (!renderer) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  std::vector<double> samples;
  int frameIndex = 0;
  for (auto _ : state) {
    // The clock starts before makeFrame, so building the frame's lists counts as well as rendering
    // them.
    auto start = std::chrono::steady_clock::now();
    RenderFrame frame = makeFrame(frameIndex++);
    renderer->Render(frame);
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  // With 120 sorted samples the median is the one at index 60 and p99 the one at index 118.
  double median = samples[samples.size() / 2];
  double p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["fps_at_median"] = 1000.0 / median;
  state.counters["draw_calls"] = renderer->LastFrameStats().drawCalls;
  if (medianOut) *medianOut = median;
  if (g_emptyMedianMs > 0 && !medianOut) state.counters["x_empty_frame"] = median / g_emptyMedianMs;
}

void BM_EmptyFrame(benchmark::State& state) {
  TimeFrames(state, [](int) { return EmptyFrame(); }, &g_emptyMedianMs);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BusyCity(benchmark::State& state) {
  // Scene time advances by a sixtieth of a second per frame however long the frame took, so a slow
  // machine draws the same sequence.
  TimeFrames(state, [](int i) { return BusyFrame(i / 60.f); }, nullptr);
  GlRenderer* renderer = SharedRenderer();
  // TimeFrames has already reported the missing window; this only keeps the null pointer from
  // being used.
  if (!renderer) return;
  const char* path = std::getenv("KB_RENDER_SCREENSHOT");
  // The frame is opened and closed by hand so that the picture can be taken between drawing and
  // the end of the frame. The library may call this function several times while it settles the
  // iteration count, and each call overwrites the file.
  renderer->BeginFrame();
  renderer->Draw(BusyFrame(0));
  renderer->Screenshot(path ? path : "render_city.png");
  renderer->EndFrame();
}
BENCHMARK(BM_BusyCity)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kb
