#pragma once
#include "platform/render/RenderFrame.h"
namespace kb {
class OcclusionBuffer {
 public:
  explicit OcclusionBuffer(int width = 256, int height = 144) { (void)width; (void)height; }
  void Begin(const Matrix4& viewProj) { (void)viewProj; }
  void AddBox(const Matrix4& world) { (void)world; }
  bool Hidden(Vector3 centre, Vector3 halfExtents) const { (void)centre; (void)halfExtents; return false; }
};
}  // namespace kb
