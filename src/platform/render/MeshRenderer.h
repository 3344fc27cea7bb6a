#pragma once
// Something visible in the scene: a unit primitive (box, cylinder, plane, quad, wedge) sized
// by the object's transform and `size`, or a merged static mesh made of several primitives
// (a whole building block, a kerb run) that is drawn as one. Static renderers are batched by
// the render system, so a map full of scenery costs a few draw calls.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace kb {

enum class MeshPrimitive {
  Box = 0,
  Cylinder = 1,
  Plane = 2,
  Quad = 3,
  Wedge = 4,
  Merged = 5,  // the `parts` below, in the object's local space
};

// One primitive of a merged mesh, placed in the owner's local space.
struct MeshPart {
  MeshPrimitive primitive = MeshPrimitive::Box;
  Vector3 position;
  Vector3 eulerAngles;
  Vector3 size = Vector3::One();
  Color color = Color::White();
  SurfaceLook look = SurfaceLook::Plain;
  std::string name;  // for an animator to move the part by ("" for scenery)
  bool operator==(const MeshPart&) const = default;
};

class MeshRenderer : public Component {
 public:
  MeshPrimitive mesh = MeshPrimitive::Box;
  // The primitive's size and offset in the object's local space, on top of its scale.
  Vector3 size = Vector3::One();
  Vector3 offset;
  Color color = Color::White();
  SurfaceLook look = SurfaceLook::Plain;
  // Scenery that never moves: uploaded once into the static batch. Moving a static
  // renderer's object is not noticed until MarkStaticDirty() is called.
  bool isStatic = false;
  bool blobShadow = false;  // a soft shadow on the ground under it (cars)
  std::vector<MeshPart> parts;  // for Merged

  // Appends this renderer's instances (one, or one per part) at its current world pose.
  void AppendInstances(std::vector<MeshInstance>& out) const;
  // Tells the render system that static scenery changed (moved or recoloured); showing,
  // hiding, adding and removing static renderers is noticed by itself.
  static void MarkStaticDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace kb
