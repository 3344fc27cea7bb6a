/*
 * Static entry points that forward casts and layer switches to the running engine's physics
 * system. Without one, casts report a miss and layer changes are dropped.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace kb {

namespace {
bool Fill(PhysicsSystem& s, const std::optional<RayHit>& found, RaycastHit* hit) {
  if (!found) return false;
  if (hit) {
    // A Rigidbody's body names its first solid collider, even when the ray met another of its
    // shapes.
    hit->collider = s.ColliderOf(found->user);
    hit->gameObject = s.ObjectOf(found->user);
    hit->point = found->point;
    hit->normal = found->normal;
    hit->distance = found->distance;
  }
  return true;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return false;
  // Bodies still waiting are built first, so a collider just enabled can be hit; plain transform
  // moves wait for the next step.
  s->Flush();
  return Fill(*s, s->world().Raycast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask)), hit);
}

bool Physics::Linecast(Vector3 from, Vector3 to, RaycastHit* hit, int layerMask) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return false;
  s->Flush();
  return Fill(*s, s->world().Linecast(from, to, static_cast<std::uint32_t>(layerMask)), hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().SetLayerCollision(layerA, layerB, !ignore);
}

}  // namespace kb
