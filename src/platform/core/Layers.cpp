/*
 * Keeps one process-wide table of 32 layer names, filled on first use, and translates between
 * names and indices.
 */
#include "platform/core/Layers.h"

#include <array>

namespace kb {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& n = Names();
  // Unnamed layers hold empty strings, so without the empty check an empty name would match layer
  // 3.
  for (size_t i = 0; i < n.size(); ++i)
    if (!name.empty() && n[i] == name) return int(i);
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[size_t(layer)] : ""; }

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) Names()[size_t(layer)] = name;
}

}  // namespace kb
