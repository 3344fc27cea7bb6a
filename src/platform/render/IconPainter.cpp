/*
 * Turns a function from points to colours into pixels. PaintIcon calls it on a grid of points
 * inside each pixel and writes the average into the caller's buffer, which must already be large
 * enough. The IconShape tests are building blocks for such functions; they keep no state and each
 * answers for a single point.
 */
#include "platform/render/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace IconShape {

bool InCircle(Vector2 p, Vector2 centre, float radius) { return (p - centre).Magnitude() <= radius; }

bool InRing(Vector2 p, Vector2 centre, float radius, float halfWidth) {
  return std::fabs((p - centre).Magnitude() - radius) <= halfWidth;
}

bool InBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  // Measures from a box shrunk by radius, then allows radius back: with half 0.5 and radius 0.1, a
  // point 0.45 along x gives qx = 0.05 and is inside.
  float qx = std::fabs(p.x - centre.x) - (half.x - radius), qy = std::fabs(p.y - centre.y) - (half.y - radius);
  float outside = Vector2{std::max(qx, 0.f), std::max(qy, 0.f)}.Magnitude();
  return outside + std::min(std::max(qx, qy), 0.f) - radius <= 0.f;
}

bool InSegment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  Vector2 ab = b - a, ap = p - a;
  // Clamping t gives the segment round ends. a and b must differ, or this divides by zero.
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
  return (p - (a + ab * t)).Magnitude() <= halfWidth;
}

bool InPolygon(Vector2 p, const std::vector<Vector2>& outline) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vector2 &a = outline[i], &b = outline[j];
    // The first test rules out horizontal edges, so the division never meets equal y values.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::vector<Vector2> StarOutline(float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from the top, alternating outer and inner radius.
    float a = kPi * i / 5.f;
    float r = i % 2 ? inner : outer;
    points.push_back({r * std::sin(a), r * std::cos(a) - 0.05f});
  }
  return points;
}

}  // namespace IconShape

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

void PaintIcon(const IconShader& shader, int size, int samples, std::vector<std::uint8_t>& rgba, int rowPixels,
               int originX, int originY) {
  const float perPixel = static_cast<float>(samples * samples);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          Vector2 p{(x + (sx + 0.5f) / samples) / size * 2.f - 1.f, 1.f - (y + (sy + 0.5f) / samples) / size * 2.f};
          Color c = shader(p);
          r += c.r * c.a; g += c.g * c.a; b += c.b * c.a; a += c.a;
        }
      }
      std::size_t at = (static_cast<std::size_t>(originY + y) * rowPixels + originX + x) * 4;
      // Divides by the summed alpha, not the sample count: with 3 of 9 samples white and the rest
      // clear, colour stays 255 and alpha becomes 85.
      float inv = a > 0 ? 1.f / a : 0.f;
      rgba[at + 0] = ToByte(r * inv);
      rgba[at + 1] = ToByte(g * inv);
      rgba[at + 2] = ToByte(b * inv);
      rgba[at + 3] = ToByte(a / perPixel);
    }
  }
}

}  // namespace kb
