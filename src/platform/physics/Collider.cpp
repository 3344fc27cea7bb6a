/*
 * Turns collider fields and object scale into ColliderShape values and tells the physics system
 * when a collider changes. Enabling, disabling and destroying report themselves; after editing a
 * field, the caller must use Refresh. Without a current PhysicsSystem these reports do nothing.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenefile/Registry.h"

namespace kb {

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::Refresh() {
  if (auto* s = PhysicsSystem::Current()) s->Changed(gameObject(), this);
}

void Collider::OnEnable() { Refresh(); }
void Collider::OnDisable() { Refresh(); }

void Collider::OnDestroy() {
  if (auto* s = PhysicsSystem::Current()) {
    s->Changed(gameObject(), this);
    s->ColliderDestroyed(this);
  }
}

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

ColliderShape BoxCollider::Shape(Vector3 scale) const {
  // A flat box (a floor marking) still needs some thickness to be met at all.
  Vector3 half = Abs(Scaled(size, scale)) * 0.5f;
  half = {std::max(half.x, 0.005f), std::max(half.y, 0.005f), std::max(half.z, 0.005f)};
  // The centre keeps the sign of the scale while the extents drop it, so a mirrored object has its
  // box on the other side but never a negative size.
  return ColliderShape::Box(half, Scaled(center, scale));
}

ColliderShape CapsuleCollider::Shape(Vector3 scale) const {
  Vector3 s = Abs(scale);
  // Scene data may hold any integer; clamping keeps both the choices below and the cast to
  // ShapeAxis in range.
  int axis = std::clamp(direction, 0, 2);
  float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::max(std::fabs(radius) * across, 0.005f);
  // The height is end to end, so it cannot be less than both caps. A default y capsule scaled by
  // (2, 1, 1) has r = 0.5 * 2 = 1 and h = max(2, 2) = 2, which is a sphere.
  float h = std::max(std::fabs(height) * along, 2.f * r);
  return ColliderShape::Capsule(r, h, static_cast<ShapeAxis>(axis), Scaled(center, scale));
}

// Registered one by one: the scene files name the concrete shapes.
template <class C>
void ColliderFields(Registration<C>& r) {
  // The casts turn pointers to base class members into pointers to members of the concrete class
  // being registered.
  r.Field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger))
      .Field("center", static_cast<Vector3 C::*>(&Collider::center));
}

KB_REGISTER_COMPONENT(BoxCollider) {
  ColliderFields(r);
  r.Field("size", &BoxCollider::size);
}

KB_REGISTER_COMPONENT(CapsuleCollider) {
  ColliderFields(r);
  r.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace kb
