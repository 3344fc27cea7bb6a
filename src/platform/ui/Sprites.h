#pragma once
// Pictures that arrive at run time (downloaded promotion and more-games images) become
// sprites by name, so an Image can show them like any built-in sprite.

#include <cstddef>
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
  // What the pictures held may take together: a download may be 4096 x 4096, 64 MiB of
  // pixels, and the dozen a promotion file and a more-games list ask for would otherwise
  // hold most of a gigabyte. Two pictures of the largest size fit; real ones are far smaller.
  static constexpr std::size_t kBudgetBytes = std::size_t{128} << 20;

  // Adds or replaces the sprite `name` and returns the name; when the pictures held would
  // pass the budget, nothing changes, the refusal is logged and the name returned is empty.
  static std::string Register(const std::string& name, std::vector<std::uint8_t> rgba, int width, int height);
  static std::size_t HeldBytes();
  static std::shared_ptr<const SpritePicture> Find(const std::string& name);
  static bool Has(const std::string& name) { return Find(name) != nullptr; }
  static void Remove(const std::string& name);
  static void Clear();
};

}  // namespace kb
