#include "platform/render/IconAtlas.h"

#include "platform/render/IconPainter.h"

namespace kb {

namespace {
using namespace IconShape;

constexpr Color kNone{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.f, 0.78f, 0.18f, 1};
constexpr Color kDarkGold{0.78f, 0.52f, 0.06f, 1};
constexpr Color kDark{0.12f, 0.13f, 0.15f, 1};
constexpr Color kGrey{0.55f, 0.57f, 0.6f, 1};

Color Coin(Vector2 p) {
  if (!InCircle(p, {0, 0}, 0.9f)) return kNone;
  if (InRing(p, {0, 0}, 0.7f, 0.06f)) return kDarkGold;
  static const auto star = StarOutline(0.42f, 0.18f);
  if (InPolygon(p, star)) return kDarkGold;
  return p.x + p.y > 0.9f ? Color{1.f, 0.9f, 0.5f, 1} : kGold;
}

Color Star(Vector2 p) {
  static const auto outer = StarOutline(0.95f, 0.42f), inner = StarOutline(0.72f, 0.3f);
  if (InPolygon(p, inner)) return Color{1.f, 0.86f, 0.25f, 1};
  return InPolygon(p, outer) ? kDarkGold : kNone;
}

Color Lock(Vector2 p) {
  if (InBox(p, {0, -0.3f}, {0.62f, 0.5f}, 0.12f)) {
    bool keyhole = InCircle(p, {0, -0.2f}, 0.13f) || InBox(p, {0, -0.45f}, {0.05f, 0.18f});
    return keyhole ? kDark : kGold;
  }
  if (p.y > 0.15f && InRing(p, {0, 0.3f}, 0.4f, 0.09f)) return kGrey;
  if (p.y > 0.1f && p.y <= 0.3f && (InBox(p, {-0.4f, 0.2f}, {0.09f, 0.12f}) || InBox(p, {0.4f, 0.2f}, {0.09f, 0.12f})))
    return kGrey;
  return kNone;
}

// An arrow pointing along +x; the other directions turn the point before testing.
Color Arrow(Vector2 p) {
  static const std::vector<Vector2> head{{0.1f, 0.7f}, {0.9f, 0.f}, {0.1f, -0.7f}};
  bool inside = InPolygon(p, head) || InBox(p, {-0.35f, 0}, {0.5f, 0.22f});
  return inside ? kWhite : kNone;
}

bool InSpeaker(Vector2 p) {
  static const std::vector<Vector2> cone{{-0.35f, 0.25f}, {0.05f, 0.6f}, {0.05f, -0.6f}, {-0.35f, -0.25f}};
  return InBox(p, {-0.55f, 0}, {0.2f, 0.25f}) || InPolygon(p, cone);
}

Color SoundOn(Vector2 p) {
  if (InSpeaker(p)) return kWhite;
  bool wave = p.x > 0.15f && (InRing(p, {0.05f, 0}, 0.35f, 0.07f) || InRing(p, {0.05f, 0}, 0.65f, 0.07f)) &&
              std::fabs(p.y) < 0.75f * (p.x + 0.1f);
  return wave ? kWhite : kNone;
}

Color SoundOff(Vector2 p) {
  if (InSpeaker(p)) return kWhite;
  bool cross = InSegment(p, {0.3f, 0.3f}, {0.85f, -0.3f}, 0.08f) || InSegment(p, {0.3f, -0.3f}, {0.85f, 0.3f}, 0.08f);
  return cross ? Color{1.f, 0.3f, 0.25f, 1} : kNone;
}

Color TrafficLight(Vector2 p, int lit) {
  static const Color lampOn[3] = {{1.f, 0.2f, 0.15f, 1}, {1.f, 0.82f, 0.1f, 1}, {0.2f, 0.95f, 0.35f, 1}};
  static const Color lampOff[3] = {{0.3f, 0.08f, 0.07f, 1}, {0.3f, 0.25f, 0.05f, 1}, {0.06f, 0.25f, 0.1f, 1}};
  if (!InBox(p, {0, 0}, {0.42f, 0.95f}, 0.2f)) return kNone;
  for (int i = 0; i < 3; ++i) {
    Vector2 centre{0, 0.58f - 0.58f * i};
    if (InCircle(p, centre, 0.25f)) return i == lit ? lampOn[i] : lampOff[i];
  }
  return kDark;
}

Color SteeringWheel(Vector2 p) {
  // Light, so a tint colours it the way it colours the white arrows.
  constexpr Color rim{0.95f, 0.95f, 0.95f, 1}, hub{0.75f, 0.77f, 0.8f, 1};
  if (InRing(p, {0, 0}, 0.78f, 0.13f)) return rim;
  if (InCircle(p, {0, 0}, 0.2f)) return hub;
  bool spoke = InSegment(p, {0, 0}, {-0.7f, 0.1f}, 0.09f) || InSegment(p, {0, 0}, {0.7f, 0.1f}, 0.09f) ||
               InSegment(p, {0, 0}, {0, -0.7f}, 0.09f);
  return spoke ? rim : kNone;
}

Color Pedal(Vector2 p) {
  // Tilted a little, the way a pedal sits under the foot.
  float s = std::sin(0.2f), c = std::cos(0.2f);
  Vector2 q{c * p.x - s * p.y, s * p.x + c * p.y};
  if (!InBox(q, {0, 0}, {0.48f, 0.85f}, 0.18f)) return kNone;
  bool ridge = std::fabs(q.x) < 0.34f && std::fmod(q.y + 2.f, 0.3f) < 0.12f && std::fabs(q.y) < 0.7f;
  return ridge ? kDark : kGrey;
}

IconShader ShaderFor(UiIcon icon) {
  auto turned = [](float degrees) {
    float a = degrees * kDeg2Rad, s = std::sin(a), c = std::cos(a);
    return IconShader([s, c](Vector2 p) { return Arrow({c * p.x + s * p.y, -s * p.x + c * p.y}); });
  };
  switch (icon) {
    case UiIcon::None: return [](Vector2) { return kWhite; };
    case UiIcon::Coin: return Coin;
    case UiIcon::Star: return Star;
    case UiIcon::Lock: return Lock;
    case UiIcon::ArrowRight: return turned(0);
    case UiIcon::ArrowUp: return turned(90);
    case UiIcon::ArrowLeft: return turned(180);
    case UiIcon::ArrowDown: return turned(270);
    case UiIcon::SoundOn: return SoundOn;
    case UiIcon::SoundOff: return SoundOff;
    case UiIcon::TrafficLightRed: return [](Vector2 p) { return TrafficLight(p, 0); };
    case UiIcon::TrafficLightYellow: return [](Vector2 p) { return TrafficLight(p, 1); };
    case UiIcon::TrafficLightGreen: return [](Vector2 p) { return TrafficLight(p, 2); };
    case UiIcon::SteeringWheel: return SteeringWheel;
    case UiIcon::Pedal: return Pedal;
  }
  return [](Vector2) { return kNone; };
}

}  // namespace

IconAtlas::IconAtlas() : rgba_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
  for (int i = 0; i < kUiIconCount; ++i) PaintCell(static_cast<UiIcon>(i));
}

void IconAtlas::PaintCell(UiIcon icon) {
  constexpr int kSamples = 3;  // per axis; edges come out anti-aliased
  int index = static_cast<int>(icon);
  PaintIcon(ShaderFor(icon), kCellSize, kSamples, rgba_, kSize, (index % kCellsPerRow) * kCellSize,
            (index / kCellsPerRow) * kCellSize);
}

std::array<float, 4> IconAtlas::CellUv(UiIcon icon) const {
  int index = static_cast<int>(icon);
  // Half a texel in from each side, so linear filtering never pulls in the neighbour cell.
  float cell = 1.f / kCellsPerRow, inset = 0.5f / kSize;
  float u0 = (index % kCellsPerRow) * cell, v0 = (index / kCellsPerRow) * cell;
  return {u0 + inset, v0 + inset, u0 + cell - inset, v0 + cell - inset};
}

Color IconAtlas::Sample(UiIcon icon, int x, int y) const {
  int index = static_cast<int>(icon);
  std::size_t at = (static_cast<std::size_t>((index / kCellsPerRow) * kCellSize + y) * kSize +
                    (index % kCellsPerRow) * kCellSize + x) * 4;
  return {rgba_[at] / 255.f, rgba_[at + 1] / 255.f, rgba_[at + 2] / 255.f, rgba_[at + 3] / 255.f};
}

}  // namespace kb
