#pragma once
// Colliders: shapes of the object's Rigidbody, or on their own a static body (or a trigger
// volume when isTrigger). A trigger reports enter, stay and leave to the components of both
// objects; hiding or destroying either while they overlap reports leave.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;

  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape Shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  BodyId ownBody_;  // when no Rigidbody carries the shape
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  ColliderShape Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  ColliderShape Shape() const override;
};

}  // namespace kb
