#pragma once
// Colliders: shapes of the Rigidbody on their object or the nearest one above it, or on
// their own a static body. A trigger collider (isTrigger) is always a volume of its own,
// riding along with the Rigidbody above it if there is one. A trigger reports enter, stay and leave to the components of both
// objects; hiding, disabling or destroying either while they overlap reports leave.
// Sizes are in the object's local units: the object's scale applies.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;

  // The Rigidbody on this object or the nearest above it (nullptr: a body of its own).
  Rigidbody* attachedRigidbody() const;
  // The shape relative to the object's origin, with `scale` (the object's lossy scale) applied.
  virtual ColliderShape Shape(Vector3 scale) const = 0;
  // Rebuilds the body after a change of size, centre or trigger flag.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  ColliderShape Shape(Vector3 scale) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  ColliderShape Shape(Vector3 scale) const override;
};

}  // namespace kb
