#pragma once
// The GLSL programs of the GL renderer: lit meshes with procedural looks (one program per
// look, for instanced meshes and for baked scenery), blob shadows, the sky gradient and the
// UI. Each is built the first time it is asked for, so a page's first frame waits only for
// the programs it draws with; the rest can be built one at a time in the frames after. A
// program that fails to build is 0 (and the compiler's words are logged once).

#include <array>

namespace kb {

constexpr int kMeshLooks = 7;  // SurfaceLook's values
constexpr int kUiModes = 4;    // no texture, icon atlas, glyph atlas, run-time picture

class GlPrograms {
 public:
  static constexpr int kCount = (kMeshLooks + 1) + kMeshLooks + 2 + kUiModes * 2;

  // `look` -1 picks the look per pixel (instances of mixed looks); 0.. does one look.
  unsigned Instanced(int look);
  unsigned Baked(int look);
  unsigned Shadow();
  unsigned Sky();
  // mode * 2 + radial: one program per texture a UI quad reads and per fill kind.
  unsigned Ui(int variant);

  // Builds one program not asked for yet; false when none is left.
  bool BuildNext();
  bool AllBuilt() const;
  // With the GL context current.
  void Delete();

 private:
  unsigned Get(int id);
  std::array<unsigned, kCount> built_{};
  std::array<bool, kCount> tried_{};
};

}  // namespace kb
