/*
 * Describes each icon as a function from a point to a colour and paints it into its own cell of a
 * shared RGBA image. Paint looks up the function through ShaderFor, has PaintIcon sample it and
 * records the cell as done, so later calls return at once. CellUv and CellMips only work out or
 * copy data, so an icon must be painted before its cell holds anything to show, while Sample
 * paints on its own. Within an icon function the first matching test wins, so the order of the
 * tests is the stacking order, front to back.
 */
#include "platform/render/IconAtlas.h"

#include <algorithm>

#include "platform/render/IconPainter.h"

namespace kb {

namespace {
using namespace IconShape;

// Zero alpha leaves a point out. PaintIcon weights colour by alpha, so these points thin an edge
// without darkening it.
constexpr Color kNone{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.f, 0.78f, 0.18f, 1};
constexpr Color kDarkGold{0.78f, 0.52f, 0.06f, 1};
constexpr Color kDark{0.12f, 0.13f, 0.15f, 1};
constexpr Color kGrey{0.55f, 0.57f, 0.6f, 1};

// The rim band and the star are tested before the face, which would otherwise cover them. The last
// line lightens the upper right, where x + y exceeds 0.9. The star outline is static, so it is
// built once and not for every sample.
Color Coin(Vector2 p) {
  if (!InCircle(p, {0, 0}, 0.9f)) return kNone;
  if (InRing(p, {0, 0}, 0.7f, 0.06f)) return kDarkGold;
  static const auto star = StarOutline(0.42f, 0.18f);
  if (InPolygon(p, star)) return kDarkGold;
  return p.x + p.y > 0.9f ? Color{1.f, 0.9f, 0.5f, 1} : kGold;
}

Color Star(Vector2 p) {
  // The smaller star is tested first, so the larger one shows only as a dark border around it.
  static const auto outer = StarOutline(0.95f, 0.42f), inner = StarOutline(0.72f, 0.3f);
  if (InPolygon(p, inner)) return Color{1.f, 0.86f, 0.25f, 1};
  return InPolygon(p, outer) ? kDarkGold : kNone;
}

// The body reaches up to y = 0.2 and is tested first, so the shackle seems to go in behind it. The
// shackle is a ring cut off below y = 0.15, with two short straight legs at x = -0.4 and 0.4.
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
  // The shaft runs to x = 0.15, past the back of the head at 0.1, so no gap opens between them.
  bool inside = InPolygon(p, head) || InBox(p, {-0.35f, 0}, {0.5f, 0.22f});
  return inside ? kWhite : kNone;
}

bool InSpeaker(Vector2 p) {
  static const std::vector<Vector2> cone{{-0.35f, 0.25f}, {0.05f, 0.6f}, {0.05f, -0.6f}, {-0.35f, -0.25f}};
  return InBox(p, {-0.55f, 0}, {0.2f, 0.25f}) || InPolygon(p, cone);
}

Color SoundOn(Vector2 p) {
  if (InSpeaker(p)) return kWhite;
  // Two rings around (0.05, 0) are cut to a wedge opening to the right: at x = 0.4 only points
  // with |y| below 0.375 remain.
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
    // Lamps go from top to bottom at 0.58, 0 and -0.58, so lit 0 is red, 1 yellow and 2 green.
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
  // Spokes start at the centre, but the hub and rim are tested earlier, so they show only between
  // the two.
  bool spoke = InSegment(p, {0, 0}, {-0.7f, 0.1f}, 0.09f) || InSegment(p, {0, 0}, {0.7f, 0.1f}, 0.09f) ||
               InSegment(p, {0, 0}, {0, -0.7f}, 0.09f);
  return spoke ? rim : kNone;
}

Color Pedal(Vector2 p) {
  // Tilted a little, the way a pedal sits under the foot.
  float s = std::sin(0.2f), c = std::cos(0.2f);
  // Turning the point one way turns the shape the other: the pedal's top leans right by 0.2
  // radians, about 11 degrees.
  Vector2 q{c * p.x - s * p.y, s * p.x + c * p.y};
  if (!InBox(q, {0, 0}, {0.48f, 0.85f}, 0.18f)) return kNone;
  // Adding 2 keeps fmod's input positive, as a negative one would give a negative remainder and
  // pass the test. Stripes repeat every 0.3 and fill 0.12: q.y = 0.15 leaves 0.05, a ridge, while
  // 0.3 leaves 0.2, a gap.
  bool ridge = std::fabs(q.x) < 0.34f && std::fmod(q.y + 2.f, 0.3f) < 0.12f && std::fabs(q.y) < 0.7f;
  return ridge ? kDark : kGrey;
}

Color Gear(Vector2 p) {
  const float r = std::sqrt(p.x * p.x + p.y * p.y);
  if (r < 0.24f || r > 0.88f) return kNone;
  if (r <= 0.62f) return kWhite;
  // Eight teeth, each as wide as the gap between two.
  const float turns = std::atan2(p.y, p.x) / (2 * kPi) * 8.f + 8.25f;
  return turns - std::floor(turns) < 0.5f ? kWhite : kNone;
}

Color Home(Vector2 p) {
  static const std::vector<Vector2> roof{{-0.9f, 0.05f}, {0, 0.85f}, {0.9f, 0.05f}};
  // The door is cut out first, since the wall box below would paint over it.
  if (InBox(p, {0.02f, -0.6f}, {0.16f, 0.26f})) return kNone;  // the door
  return InPolygon(p, roof) || InBox(p, {0, -0.38f}, {0.62f, 0.48f}) ? kWhite : kNone;
}

Color Trophy(Vector2 p) {
  static const std::vector<Vector2> bowl{{-0.55f, 0.8f}, {0.55f, 0.8f}, {0.42f, 0.15f}, {0, -0.08f}, {-0.42f, 0.15f}};
  // The handles are full rings; the limit on |x| drops the part that would run across the cup.
  const bool handle = std::fabs(p.x) > 0.42f && (InRing(p, {-0.55f, 0.45f}, 0.25f, 0.07f) ||
                                                 InRing(p, {0.55f, 0.45f}, 0.25f, 0.07f));
  if (InPolygon(p, bowl) || handle) return kGold;
  if (InBox(p, {0, -0.32f}, {0.09f, 0.26f}) || InBox(p, {0, -0.74f}, {0.45f, 0.13f}, 0.04f)) return kDarkGold;
  return kNone;
}

Color Podium(Vector2 p) {
  // All three steps stand on y = -0.85; only their tops differ, at 0.25, -0.11 and -0.31.
  const bool steps = InBox(p, {0, -0.3f}, {0.27f, 0.55f}, 0.04f) || InBox(p, {-0.58f, -0.48f}, {0.27f, 0.37f}, 0.04f) ||
                     InBox(p, {0.58f, -0.58f}, {0.27f, 0.27f}, 0.04f);
  static const auto star = StarOutline(0.26f, 0.11f);
  // Taking 0.58 off y moves the star up by that much, above the middle step.
  if (InPolygon({p.x, p.y - 0.58f}, star)) return kGold;
  return steps ? kWhite : kNone;
}

Color Grid(Vector2 p) {
  for (float x : {-0.42f, 0.42f})
    for (float y : {-0.42f, 0.42f})
      if (InBox(p, {x, y}, {0.32f, 0.32f}, 0.1f)) return kWhite;
  return kNone;
}

Color Person(Vector2 p) {
  if (InCircle(p, {0, 0.42f}, 0.32f)) return kWhite;
  // The shoulders are the top of a large circle, peaking at y = -0.04 and cut flat at -0.85, which
  // leaves a gap below the head.
  return p.y > -0.85f && p.y < 0.02f && InCircle(p, {0, -0.78f}, 0.74f) ? kWhite : kNone;
}

Color Shield(Vector2 p) {
  static const std::vector<Vector2> outline{{0, 0.92f},    {0.76f, 0.62f},  {0.66f, -0.18f},
                                            {0, -0.92f},   {-0.66f, -0.18f}, {-0.76f, 0.62f}};
  if (!InPolygon(p, outline)) return kNone;
  const bool tick = InSegment(p, {-0.32f, 0.02f}, {-0.06f, -0.26f}, 0.1f) || InSegment(p, {-0.06f, -0.26f}, {0.36f, 0.32f}, 0.1f);
  return tick ? kDark : kWhite;
}

Color Play(Vector2 p) {
  static const std::vector<Vector2> head{{-0.45f, 0.72f}, {0.72f, 0}, {-0.45f, -0.72f}};
  return InPolygon(p, head) ? kWhite : kNone;
}

// A car seen from the side, nose to the right: light, so a tint colours the body.
Color Car(Vector2 p) {
  // Wheels come first so that they cover the body where they overlap.
  if (InCircle(p, {-0.52f, -0.38f}, 0.21f) || InCircle(p, {0.52f, -0.38f}, 0.21f))
    return InCircle(p, {-0.52f, -0.38f}, 0.08f) || InCircle(p, {0.52f, -0.38f}, 0.08f) ? kGrey : kDark;
  static const std::vector<Vector2> cabin{{-0.52f, 0.06f}, {-0.3f, 0.48f}, {0.3f, 0.48f}, {0.58f, 0.06f}};
  static const std::vector<Vector2> glass{{-0.4f, 0.1f}, {-0.24f, 0.4f}, {0.24f, 0.4f}, {0.44f, 0.1f}};
  // Points within 0.04 of the middle fall through to the white cabin and form the pillar between
  // the windows.
  if (InPolygon(p, glass) && std::fabs(p.x) > 0.04f) return kDark;
  return InPolygon(p, cabin) || InBox(p, {0, -0.14f}, {0.92f, 0.23f}, 0.12f) ? kWhite : kNone;
}

IconShader ShaderFor(UiIcon icon) {
  auto turned = [](float degrees) {
    float a = degrees * kDeg2Rad, s = std::sin(a), c = std::cos(a);
    // Turns the point back by the angle, which turns the arrow forward: at 90 degrees the point
    // (0, 0.9) becomes (0.9, 0), the arrow's tip.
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
    case UiIcon::Gear: return Gear;
    case UiIcon::Home: return Home;
    case UiIcon::Trophy: return Trophy;
    case UiIcon::Podium: return Podium;
    case UiIcon::Grid: return Grid;
    case UiIcon::Person: return Person;
    case UiIcon::Shield: return Shield;
    case UiIcon::Play: return Play;
    case UiIcon::Car: return Car;
  }
  // A value outside the enum's cases gets a clear icon.
  return [](Vector2) { return kNone; };
}

}  // namespace

IconAtlas::IconAtlas() : rgba_(static_cast<std::size_t>(kSize) * kSize * 4, 0) { Paint(UiIcon::None); }

// False means that no pixels changed, either because the cell was done before or because the icon
// is out of range, so a caller can upload only on true.
bool IconAtlas::Paint(UiIcon icon) {
  const int index = static_cast<int>(icon);
  if (index < 0 || index >= kUiIconCount || painted_[index]) return false;
  painted_[index] = true;
  constexpr int kSamples = 3;  // per axis; edges come out anti-aliased
  PaintIcon(ShaderFor(icon), kCellSize, kSamples, rgba_, kSize, CellX(icon), CellY(icon));
  return true;
}

// Copies the cell into a tightly packed image first, so averaging never mixes in neighbouring
// cells. An unpainted cell gives clear levels, as this const method cannot paint it.
std::vector<MipLevel> IconAtlas::CellMips(UiIcon icon) const {
  static_assert(kCellSize == 1 << kCellLevels);
  std::vector<std::uint8_t> cell(static_cast<std::size_t>(kCellSize) * kCellSize * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(kCellSize) * 4;
  for (int y = 0; y < kCellSize; ++y)
    std::copy_n(rgba_.begin() + ((static_cast<std::ptrdiff_t>(CellY(icon)) + y) * kSize + CellX(icon)) * 4, rowBytes,
                cell.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
  return MipChain(cell, kCellSize, kCellSize, 4);
}

std::array<float, 4> IconAtlas::CellUv(UiIcon icon) const {
  int index = static_cast<int>(icon);
  // Half a texel in from each side, so linear filtering never pulls in the neighbour cell.
  float cell = 1.f / kCellsPerRow, inset = 0.5f / kSize;
  // Icon 7 sits in column 2, row 1, so u0 is 0.4 and v0 is 0.2 before the inset of 0.5 / 640.
  float u0 = (index % kCellsPerRow) * cell, v0 = (index / kCellsPerRow) * cell;
  return {u0 + inset, v0 + inset, u0 + cell - inset, v0 + cell - inset};
}

// x and y must lie in 0 to 127: the index is computed over the whole atlas, so x = 128 would
// already belong to the next cell.
Color IconAtlas::Sample(UiIcon icon, int x, int y) {
  Paint(icon);
  std::size_t at = (static_cast<std::size_t>(CellY(icon) + y) * kSize + CellX(icon) + x) * 4;
  return {rgba_[at] / 255.f, rgba_[at + 1] / 255.f, rgba_[at + 2] / 255.f, rgba_[at + 3] / 255.f};
}

}  // namespace kb
