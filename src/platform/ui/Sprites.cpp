/*
 * Keeps run-time pictures in one table by name, shared by all callers, and holds their pixel bytes
 * to a fixed budget. Register is the only way in and checks the budget before it changes anything.
 */
#include "platform/ui/Sprites.h"

#include <map>

#include "platform/core/Log.h"

namespace kb {

namespace {
std::map<std::string, std::shared_ptr<const SpritePicture>>& Table() {
  static std::map<std::string, std::shared_ptr<const SpritePicture>> table;
  return table;
}

// Rounds up, so a single byte already counts as 1 MiB in the log.
std::size_t MiB(std::size_t bytes) { return (bytes + (std::size_t{1} << 20) - 1) >> 20; }

}  // namespace

std::size_t Sprites::HeldBytes() {
  std::size_t held = 0;
  for (auto& [name, picture] : Table()) held += picture->rgba.size();
  return held;
}

std::string Sprites::Register(const std::string& name, std::vector<std::uint8_t> rgba, int width, int height) {
  const std::shared_ptr<const SpritePicture> replaced = Find(name);
  // A picture about to be replaced does not count against its successor. With 64 MiB of others, a
  // new 64 MiB picture lands exactly on the budget and is accepted.
  const std::size_t others = HeldBytes() - (replaced ? replaced->rgba.size() : 0);
  if (others + rgba.size() > kBudgetBytes) {
    Log::Warning("picture \"", name, "\" (", width, "x", height, ") dropped: with the ", MiB(others),
                 " MiB of pictures held it would pass their budget of ", MiB(kBudgetBytes), " MiB");
    return "";
  }
  auto picture = std::make_shared<SpritePicture>();
  picture->name = name;
  picture->width = width;
  picture->height = height;
  picture->rgba = std::move(rgba);
  Table()[name] = std::move(picture);
  return name;
}

// The returned pointer shares ownership, so a picture in use outlives its removal or replacement
// in the table.
std::shared_ptr<const SpritePicture> Sprites::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

void Sprites::Remove(const std::string& name) { Table().erase(name); }

void Sprites::Clear() { Table().clear(); }

}  // namespace kb
