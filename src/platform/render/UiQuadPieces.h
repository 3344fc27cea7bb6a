#pragma once
// A rounded UI quad drawn in pieces. Only the pixels near its rounded corners and its edges
// need the corner coverage worked out; a software GL works it out for every pixel a program
// covers, so a large panel is drawn as plain inner pieces and narrow rounded pieces around
// them, each piece a part of the quad's rect (in fractions of it, as a fill's shown region is).

#include <vector>

#include "platform/render/UiScaler.h"

namespace kb {

struct UiQuadPiece {
  FillRegion region;     // fractions of the quad's rect, y down
  bool rounded = false;  // needs the rounded-corner coverage
};

// The pieces of the `shown` part of a `width` x `height` pixel rect with corners of `radius`
// pixels: together they cover it exactly once, and every plain piece lies where the corner
// coverage is whole. A quad without corners is one plain piece, and one too small to gain
// from pieces one rounded piece.
void SplitRoundedQuad(float width, float height, float radius, const FillRegion& shown,
                      std::vector<UiQuadPiece>& out);

}  // namespace kb
