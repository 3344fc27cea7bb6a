#pragma once
// What the renderer draws in one frame: plain data, filled in by whoever walks the scene
// (cameras, mesh renderers, UI widgets) and handed over whole. Nothing here knows about
// GL, so the description can be built, compared and tested headless.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Sprites.h"

namespace kb {

constexpr int kRenderLayerCount = 32;

// Column-major 4x4 matrix, the layout GL wants, so world matrices go to the GPU untouched.
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  // Scale first, then rotation, then translation: the order a transform applies them.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 Translation() const { return {m[12], m[13], m[14]}; }
  // Length of each basis column: the object's size for unit primitives.
  Vector3 AxisScale() const;
  bool operator==(const Matrix4&) const = default;
};

// ---------------------------------------------------------------- cameras and light

// A rectangle in fractions of the window, origin bottom-left (x right, y up).
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

enum class CameraClear {
  Colour,     // fill with clearColour
  Sky,        // a vertical gradient from clearColour at the horizon to skyTopColour
  DepthOnly,  // keep the colour below (overlay cameras such as the minimap)
  Nothing,
};

struct RenderCamera {
  Vector3 position;
  Quaternion rotation;          // looks along rotation * +z
  float fieldOfView = 60.f;     // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 10.f;  // half the view height in world units
  // Per layer: objects farther than this are not drawn; 0 means "up to the far plane".
  std::array<float, kRenderLayerCount> layerCullDistances{};
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn
  ViewportRect viewport;
  CameraClear clear = CameraClear::Sky;
  Color clearColour{0.72f, 0.84f, 0.95f, 1.f};
  Color skyTopColour{0.33f, 0.55f, 0.85f, 1.f};
  int depth = 0;          // lower depth draws first
  bool mirrored = false;  // left and right swapped, as in a rear-view mirror

  // Whether something on `layer` centred at `where` is drawn: its layer is in the mask and it is
  // no farther from the camera than the layer's cull distance.
  bool ShowsLayerAt(int layer, Vector3 where) const;
};

struct RenderLight {
  Vector3 direction{-0.4f, -1.f, 0.3f};  // the way the light travels
  Color colour{1.f, 0.97f, 0.9f, 1.f};
  Color ambient{0.45f, 0.5f, 0.58f, 1.f};
  bool fog = true;
  Color fogColour{0.72f, 0.84f, 0.95f, 1.f};
  float fogStart = 60.f;
  float fogEnd = 260.f;
  float groundHeight = 0.f;  // blob shadows lie on this plane
};

// ---------------------------------------------------------------- meshes

// Unit primitives centred on the origin (1 x 1 x 1), sized by the world matrix.
enum class PrimitiveKind : std::uint8_t {
  Box,
  Cylinder,  // axis along y
  Plane,     // the x-z square, facing +y
  Quad,      // the x-y square, facing -z (towards a camera looking along +z)
  Wedge,     // a box whose top slopes from full height at -z down to the floor at +z
};
constexpr int kPrimitiveKindCount = 5;

// Procedural surface looks, worked out in the fragment shader from the surface position in
// metres, so a road of any length gets evenly spaced lane marks.
enum class SurfaceLook : std::uint8_t {
  Plain,
  Asphalt,          // grain plus lane marks along local z (dashed centre, solid edges)
  Grass,
  KerbStripes,      // alternating colour and white bands along the longer side
  BuildingWindows,  // window grid on the walls, flat roof
  ParkingBay,       // painted outline with a tinted floor; colour is the paint
  Glow,             // lit from within: its colour whatever the sun (lamps, signal lights)
};

struct RenderMaterial {
  Color colour = Color::White();
  SurfaceLook look = SurfaceLook::Plain;
  bool operator==(const RenderMaterial&) const = default;
};

struct MeshInstance {
  PrimitiveKind kind = PrimitiveKind::Box;
  Matrix4 world;
  RenderMaterial material;
  int layer = 0;
  bool castsBlobShadow = false;

  static MeshInstance Make(PrimitiveKind kind, Vector3 position, Quaternion rotation, Vector3 scale,
                           RenderMaterial material, int layer = 0, bool castsBlobShadow = false);
};

// Scenery that does not move: its instances are uploaded once and kept on the GPU until the
// owner bumps `version`, so a whole map costs a few draw calls and no per-frame upload.
struct StaticBatch {
  std::uint64_t id = 0;
  std::uint64_t version = 0;
  std::vector<MeshInstance> instances;
};

// ---------------------------------------------------------------- UI

// UI coordinates are reference units (1280 x 720 by default), origin top-left, y down.
struct UiRectArea {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const UiRectArea&) const = default;
};

enum class QuadFill : std::uint8_t { None, Horizontal, Vertical, Radial };

enum class UiIcon : std::uint8_t {
  None,
  Coin,
  Star,
  Lock,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  SoundOn,
  SoundOff,
  TrafficLightRed,
  TrafficLightYellow,
  TrafficLightGreen,
  SteeringWheel,
  Pedal,
  Gear,
  Home,
  Trophy,
  Podium,
  Grid,
  Person,
  Shield,
  Play,
  Car,
};
constexpr int kUiIconCount = 24;  // including None

// "coin", "star", "lock", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "sound_on",
// "sound_off", "traffic_red", "traffic_yellow", "traffic_green", "steering_wheel", "pedal",
// "gear", "home", "trophy", "podium", "grid", "person", "shield", "play", "car";
// anything else is None (a plain quad).
UiIcon UiIconFromName(std::string_view name);
std::string_view UiIconName(UiIcon icon);

struct UiQuad {
  UiRectArea rect;
  Color colour = Color::White();
  float opacity = 1.f;
  float cornerRadius = 0.f;  // reference units
  QuadFill fill = QuadFill::None;
  float fillAmount = 1.f;
  // Horizontal fills grow from the left, vertical from the bottom, radial clockwise from
  // the top; set this to grow from the other end (or anticlockwise).
  bool fillReversed = false;
  UiIcon icon = UiIcon::None;
  // A picture that arrived at run time (a promotion image), stretched over the rect and
  // tinted by the colour; it takes the place of the icon.
  std::shared_ptr<const SpritePicture> picture;
  float rotationDegrees = 0.f;  // clockwise on screen, about the rect's centre
};

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct UiText {
  std::string text;  // UTF-8; '\n' starts a new line
  UiRectArea rect;   // the text is placed inside this box by `anchor`
  float fontSize = 28.f;  // reference units, at the label's settled size
  // How much the label is scaled right now (a page growing in): it is laid out at its settled
  // size and drawn scaled about the rect's centre, so growing text reuses the glyphs of its
  // settled size instead of rasterising a new size every frame.
  float scale = 1.f;
  Color colour = Color::White();
  float opacity = 1.f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool wrap = false;         // break at blanks to stay inside the rect's width
  bool bestFit = false;      // shrink, down to minFontSize, until the lines fit the rect
  float minFontSize = 0.f;   // reference units
};

using UiItem = std::variant<UiQuad, UiText>;

// A camera drawn into a rect of the canvas layer (a 3D model shown in a popup): over the
// items before `beforeItem`, under the rest. Its depth is cleared inside the rect, its own
// viewport is ignored.
struct UiCameraView {
  std::size_t beforeItem = 0;
  UiRectArea rect;
  RenderCamera camera;
};

struct UiDrawList {
  Vector2 referenceResolution{1280.f, 720.f};
  // 0 scales with the window's width, 1 with its height, in between a blend of the two.
  float matchWidthOrHeight = 0.5f;
  std::vector<UiItem> items;  // painter's order: later items on top
  std::vector<UiCameraView> views;  // in painter's order too
};

// ---------------------------------------------------------------- the frame

struct RenderFrame {
  std::vector<RenderCamera> cameras;  // drawn in ascending depth
  RenderLight light;
  std::vector<MeshInstance> meshes;   // moving things, sent every frame
  std::vector<const StaticBatch*> staticBatches;  // owned by the caller, kept alive while drawn
  UiDrawList ui;
};

}  // namespace kb
