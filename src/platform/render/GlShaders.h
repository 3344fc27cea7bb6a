#pragma once
// The GLSL programs of the GL renderer: lit meshes with procedural looks, blob shadows,
// the sky gradient and the UI. Returns 0 (and logs the compiler's words) on failure.

namespace kb {

struct GlPrograms {
  unsigned mesh = 0;
  unsigned shadow = 0;
  unsigned sky = 0;
  unsigned ui = 0;
  bool Ok() const { return mesh && shadow && sky && ui; }
};

GlPrograms BuildGlPrograms();
void DeleteGlPrograms(GlPrograms& programs);

}  // namespace kb
