#pragma once
// Layer names (0-31). The first few are the engine's own; the build data names the rest.

#include <string>

namespace kb {

class Layers {
 public:
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static void SetName(int layer, const std::string& name);
  static int Mask(int layer) { return layer >= 0 && layer < 32 ? int(1u << unsigned(layer)) : 0; }
};

}  // namespace kb
