#include "platform/render/AppIcon.h"

#include <cmath>

#include "platform/render/IconPainter.h"
#include "platform/render/PngFile.h"

namespace kb {

namespace {
using namespace IconShape;

constexpr float kHorizon = 0.08f;
constexpr float kRoadTopHalf = 0.07f, kRoadBottomHalf = 0.86f;

// Half the road's width at height y, narrowing towards the horizon.
float RoadHalfWidth(float y) {
  float t = (kHorizon - y) / (kHorizon + 1.f);
  return kRoadTopHalf + (kRoadBottomHalf - kRoadTopHalf) * t;
}

Color Mix(Color a, Color b, float t) {
  return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), 1};
}

Color Scenery(Vector2 p) {
  if (p.y > kHorizon) return Mix(Color{0.55f, 0.8f, 1.f}, Color{0.2f, 0.5f, 0.93f}, (p.y - kHorizon) / 0.9f);
  float half = RoadHalfWidth(p.y), across = std::fabs(p.x) / half;
  if (across > 1.f) return Mix(Color{0.42f, 0.74f, 0.32f}, Color{0.24f, 0.55f, 0.22f}, (kHorizon - p.y) / 1.f);
  if (across > 0.86f && across < 0.94f) return Color{0.95f, 0.95f, 0.95f, 1};
  // Dashes lengthen towards the viewer, the way they do on a real road.
  float depth = std::log(kHorizon + 1.05f - p.y);
  bool dash = across < 0.05f && std::fmod(depth * 9.f + 10.f, 1.f) < 0.5f;
  return dash ? Color{1.f, 0.82f, 0.15f, 1} : Color{0.24f, 0.25f, 0.28f, 1};
}

// The player's car from behind, sitting on the near part of the road.
Color Car(Vector2 p) {
  constexpr Color body{0.88f, 0.16f, 0.14f, 1}, shade{0.62f, 0.08f, 0.08f, 1};
  constexpr Color glass{0.2f, 0.27f, 0.38f, 1}, tyre{0.08f, 0.08f, 0.09f, 1};
  constexpr Color lamp{1.f, 0.62f, 0.2f, 1}, plate{0.96f, 0.96f, 0.9f, 1};
  constexpr Color none{0, 0, 0, 0};
  if (InBox(p, {-0.34f, -0.66f}, {0.1f, 0.1f}, 0.03f) || InBox(p, {0.34f, -0.66f}, {0.1f, 0.1f}, 0.03f)) return tyre;
  if (InBox(p, {0, -0.45f}, {0.48f, 0.17f}, 0.07f)) {
    if (InBox(p, {-0.35f, -0.4f}, {0.09f, 0.05f}, 0.02f) || InBox(p, {0.35f, -0.4f}, {0.09f, 0.05f}, 0.02f)) return lamp;
    if (InBox(p, {0, -0.5f}, {0.12f, 0.05f}, 0.01f)) return plate;
    return p.y < -0.56f ? shade : body;
  }
  static const std::vector<Vector2> cabin{{-0.4f, -0.29f}, {0.4f, -0.29f}, {0.3f, -0.05f}, {-0.3f, -0.05f}};
  static const std::vector<Vector2> window{{-0.32f, -0.27f}, {0.32f, -0.27f}, {0.25f, -0.09f}, {-0.25f, -0.09f}};
  if (InPolygon(p, window)) return glass;
  if (InPolygon(p, cabin)) return body;
  return none;
}

Color AppIconShader(Vector2 p) {
  constexpr Vector2 kTileHalf{0.94f, 0.94f};
  if (!InBox(p, {0, 0}, kTileHalf, 0.34f)) return {0, 0, 0, 0};
  // A dark rim keeps the tile's edge on light panels as well as dark ones.
  if (!InBox(p, {0, 0}, kTileHalf - Vector2{0.04f, 0.04f}, 0.3f)) return {0.1f, 0.22f, 0.42f, 1};
  Color car = Car(p);
  return car.a > 0 ? car : Scenery(p);
}

}  // namespace

std::vector<std::uint8_t> PaintAppIcon(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  // Small sizes get more samples: there an edge pixel is a large part of the picture.
  PaintIcon(AppIconShader, size, size < 64 ? 8 : 4, rgba, size);
  return rgba;
}

bool SaveAppIcon(int size, const std::string& pngPath, std::string& error) {
  return SavePng(pngPath, size, size, PaintAppIcon(size), error);
}

}  // namespace kb
