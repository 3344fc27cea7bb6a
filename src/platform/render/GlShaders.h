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

// A UI program does one texture mode, with or without a clockwise fill and the rounded-corner
// coverage.
constexpr int kUiVariants = kUiModes * 4;
constexpr int UiVariant(int mode, bool radial, bool rounded) { return mode * 4 + (radial ? 2 : 0) + (rounded ? 1 : 0); }
constexpr int UiVariantMode(int variant) { return variant / 4; }
constexpr bool UiVariantRadial(int variant) { return (variant & 2) != 0; }
constexpr bool UiVariantRounded(int variant) { return (variant & 1) != 0; }

class GlPrograms {
 public:
  static constexpr int kCount = (kMeshLooks + 1) + kMeshLooks + 2 + kUiVariants;

  // `look` -1 picks the look per pixel (instances of mixed looks); 0.. does one look.
  unsigned Instanced(int look);
  unsigned Baked(int look);
  unsigned Shadow();
  unsigned Sky();
  // See UiVariant.
  unsigned Ui(int variant);
  // Whether asking for a UI program costs nothing now (it is built, or failed to).
  bool UiReady(int variant) const;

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
