#pragma once
// Procedural icons: a shader says what colour a point of the icon has, and the painter turns
// it into anti-aliased pixels at any size. The UI's icon atlas and the game's desktop icon are
// both painted this way, so the game ships no image files.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

// p in [-1, 1] on both axes, y up; a clear colour leaves the point out.
using IconShader = std::function<Color(Vector2)>;

namespace IconShape {
bool InCircle(Vector2 p, Vector2 centre, float radius);
bool InRing(Vector2 p, Vector2 centre, float radius, float halfWidth);
// A box of half extents `half`, its corners rounded by `radius`.
bool InBox(Vector2 p, Vector2 centre, Vector2 half, float radius = 0.f);
bool InSegment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
// Even-odd rule, so concave outlines such as the star work too.
bool InPolygon(Vector2 p, const std::vector<Vector2>& outline);
// Five points, the top one up.
std::vector<Vector2> StarOutline(float outer, float inner);
}  // namespace IconShape

// Paints `shader` into the `size` x `size` square at (originX, originY) of an RGBA image whose
// rows are `rowPixels` wide, top row first, with samples x samples points per pixel.
// Colour is stored unpremultiplied so edge pixels keep their hue when blended.
void PaintIcon(const IconShader& shader, int size, int samples, std::vector<std::uint8_t>& rgba, int rowPixels,
               int originX = 0, int originY = 0);

}  // namespace kb
