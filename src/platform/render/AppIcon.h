#pragma once
// The game's own icon, as the desktop shows it in menus and task bars: a red car seen from
// behind on a road running into the distance. Painted, like the UI's icons, at any size.

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

// size x size RGBA pixels, top row first.
std::vector<std::uint8_t> PaintAppIcon(int size);

// Paints the icon and saves it as a PNG; false, with the reason in `error`, when it cannot.
bool SaveAppIcon(int size, const std::string& pngPath, std::string& error);

}  // namespace kb
