#pragma once
// A body of the physics world on an object. The solid colliders on the object and on its
// children (down to any child with a Rigidbody of its own) give its shapes; trigger colliders
// ride along as volumes of their own, and the body's object hears their events too. A dynamic body moves
// the object; a kinematic one follows it. Freezing (isKinematic) makes a dynamic body
// kinematic, so the simulation no longer moves it, until it is released.
//
// The fields are the body as the game sees it: writing `isKinematic`, `mass` or `velocity`
// takes effect at the next physics step; `velocity` reads the body's velocity after the
// last step.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Rigidbody : public Component {
 public:
  float mass = 1;
  bool isKinematic = false;
  float friction = 0.5f;
  Vector3 velocity;

  // Freeze (true) or release (false) at once.
  void SetKinematic(bool kinematic);
  // The body's velocity now (the field lags until the next step).
  Vector3 GetVelocity() const;
  void SetVelocity(Vector3 v);
  // Teleports the body and its object (velocities reset).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  void MovePose(Vector3 position, Quaternion rotation);
  // The body in the physics world; invalid until the physics system has built it.
  BodyId body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  BodyId body_;
};

}  // namespace kb
