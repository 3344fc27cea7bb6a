#pragma once
// A body of the physics world on an object. Its colliders (on the same object) give the
// shapes. Dynamic bodies move the object; kinematic ones follow it. Freezing a dynamic
// body makes it kinematic (the physics no longer moves it) until it is released.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Rigidbody : public Component {
 public:
  float mass = 1;
  bool isKinematic = false;
  float drag = 0;
  float friction = 0.5f;

  void SetKinematic(bool kinematic);  // freeze / release
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // Teleports the body and its object (velocities reset).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  BodyId body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  BodyId body_;
};

}  // namespace kb
