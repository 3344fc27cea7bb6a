/*
 * Keeps a component's fields and its body in the physics world in step. Enabling, disabling and
 * moving are reported to the current physics system by object, while velocity and freezing go
 * straight to the world when a body exists.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenefile/Registry.h"

namespace kb {

namespace {
// Null without a physics system or a built body; callers then work on the fields alone.
PhysicsWorld* WorldOf(BodyId body) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && body ? &s->world() : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() {
  if (auto* s = PhysicsSystem::Current()) s->Changed(gameObject());
}

void Rigidbody::OnDisable() {
  if (auto* s = PhysicsSystem::Current()) s->Changed(gameObject());
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (PhysicsWorld* w = WorldOf(body_)) {
    w->SetFrozen(body_, kinematic);
    // Read back after the freeze, so the field holds what the world now reports.
    velocity = w->Velocity(body_);
  }
}

Vector3 Rigidbody::GetVelocity() const {
  PhysicsWorld* w = WorldOf(body_);
  return w ? w->Velocity(body_) : velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  // A body not built yet starts with the field.
  velocity = v;
  if (PhysicsWorld* w = WorldOf(body_)) w->SetVelocity(body_, v);
}

void Rigidbody::MovePosition(Vector3 position) { MovePose(position, transform().rotation()); }

void Rigidbody::MoveRotation(Quaternion rotation) { MovePose(transform().position(), rotation); }

void Rigidbody::MovePose(Vector3 position, Quaternion rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  // Teleport gets only the object, so the new pose must already be in its transform.
  if (auto* s = PhysicsSystem::Current()) s->Teleport(gameObject());
}

KB_REGISTER_COMPONENT(Rigidbody) {
  r.Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("friction", &Rigidbody::friction)
      .Field("velocity", &Rigidbody::velocity);
}

}  // namespace kb
