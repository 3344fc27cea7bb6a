#pragma once
// Writing RGBA pictures (screenshots, the game's icons) as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace kb {

// `rgba` holds width x height pixels, top row first. False, with the reason in `error`,
// when the file cannot be written.
bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error);

}  // namespace kb
