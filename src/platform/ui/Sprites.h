#pragma once
// Pictures that arrive at run time (downloaded promotion and more-games images) become
// sprites by name, so an Image can show them like any built-in sprite.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kb {

struct SpritePicture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

class Sprites {
 public:
  // Adds or replaces the sprite `name`; returns the name for convenience.
  static std::string Register(const std::string& name, std::vector<std::uint8_t> rgba, int width, int height);
  static std::shared_ptr<const SpritePicture> Find(const std::string& name);
  static bool Has(const std::string& name) { return Find(name) != nullptr; }
  static void Remove(const std::string& name);
  static void Clear();
};

}  // namespace kb
