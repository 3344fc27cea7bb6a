#include "platform/ui/Sprites.h"

#include <map>

namespace kb {

namespace {
std::map<std::string, std::shared_ptr<const SpritePicture>>& Table() {
  static std::map<std::string, std::shared_ptr<const SpritePicture>> table;
  return table;
}
}  // namespace

std::string Sprites::Register(const std::string& name, std::vector<std::uint8_t> rgba, int width, int height) {
  auto picture = std::make_shared<SpritePicture>();
  picture->name = name;
  picture->width = width;
  picture->height = height;
  picture->rgba = std::move(rgba);
  Table()[name] = std::move(picture);
  return name;
}

std::shared_ptr<const SpritePicture> Sprites::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

void Sprites::Remove(const std::string& name) { Table().erase(name); }

void Sprites::Clear() { Table().clear(); }

}  // namespace kb
