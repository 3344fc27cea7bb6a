#pragma once
// The GLSL programs of the GL renderer: lit meshes with procedural looks (one program per
// look, for instanced meshes and for baked scenery), blob shadows, the sky gradient and the
// UI. A program that fails to build is 0 (and the compiler's words are logged).

#include <array>

namespace kb {

constexpr int kMeshLooks = 7;  // SurfaceLook's values
constexpr int kUiModes = 4;    // no texture, icon atlas, glyph atlas, run-time picture

struct GlPrograms {
  // [0] picks the look per pixel (instances of mixed looks); [1 + look] does one look.
  std::array<unsigned, kMeshLooks + 1> instanced{};
  std::array<unsigned, kMeshLooks> baked{};
  unsigned shadow = 0;
  unsigned sky = 0;
  // [mode * 2 + radial]: one program per texture a UI quad reads and per fill kind.
  std::array<unsigned, kUiModes * 2> ui{};
  bool Ok() const;
};

GlPrograms BuildGlPrograms();
void DeleteGlPrograms(GlPrograms& programs);

}  // namespace kb
