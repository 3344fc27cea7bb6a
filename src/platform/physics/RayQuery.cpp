/*
 * Finds where a ray first meets one collision object's shape. A switch on shape type sends boxes
 * to a slab test and other solid shapes to Bullet, while a compound recurses into its children, so
 * nested compounds work too. Hits carry a fraction of the way from `from` to `to` and a
 * world-space normal, and maxFraction is passed down through each call to drop farther ones.
 */
#include "platform/physics/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <limits>

namespace kb {
namespace {

// Slab test: each axis gives the span of fractions where the ray lies between two faces, and the
// box is hit only if the three spans overlap. With half extent 1, origin -3 and delta 10 on one
// axis, the span is 0.2 to 0.4 and the normal there is -1.
std::optional<ShapeRayHit> CastBox(const btBoxShape& box, const btTransform& transform,
                                   const btVector3& from, const btVector3& to, btScalar maxFraction) {
  btTransform toLocal = transform.inverse();
  btVector3 origin = toLocal(from);
  // Only the basis applies to a direction. Fractions along the local ray are the same as along the
  // world ray, so none need converting back.
  btVector3 delta = toLocal.getBasis() * (to - from);
  btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar exit = std::numeric_limits<btScalar>::infinity();
  btVector3 normal(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces would divide by almost zero. It misses if it runs
    // outside them; otherwise the axis sets no limit.
    if (std::fabs(delta[axis]) < btScalar(1e-12)) {
      if (std::fabs(origin[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    bool forward = delta[axis] > 0;
    btScalar near = ((forward ? -half[axis] : half[axis]) - origin[axis]) / delta[axis];
    btScalar far = ((forward ? half[axis] : -half[axis]) - origin[axis]) / delta[axis];
    // The last face plane entered is the one actually hit, so its normal replaces any earlier one.
    // On a tie the earlier axis keeps it.
    if (near > enter) {
      enter = near;
      normal.setZero();
      normal[axis] = forward ? -1 : 1;
    }
    exit = std::min(exit, far);
    if (enter > exit) return std::nullopt;
  }
  if (enter < 0 || enter > maxFraction) return std::nullopt;
  return ShapeRayHit{enter, transform.getBasis() * normal};
}

std::optional<ShapeRayHit> CastConvex(const btCollisionObject& object, const btCollisionShape& shape,
                                      const btTransform& transform, const btVector3& from,
                                      const btVector3& to, btScalar maxFraction) {
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  // Set before the cast so that Bullet ignores anything farther away.
  callback.m_closestHitFraction = maxFraction;
  btTransform rayFrom(btQuaternion::getIdentity(), from);
  btTransform rayTo(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&object), &shape,
                                  transform, callback);
  if (!callback.hasHit()) return std::nullopt;
  return ShapeRayHit{callback.m_closestHitFraction, callback.m_hitNormalWorld.normalized()};
}

std::optional<ShapeRayHit> CastShape(const btCollisionObject& object, const btCollisionShape& shape,
                                     const btTransform& transform, const btVector3& from,
                                     const btVector3& to, btScalar maxFraction) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return CastBox(static_cast<const btBoxShape&>(shape), transform, from, to, maxFraction);
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      std::optional<ShapeRayHit> best;
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Each hit shortens the reach for the remaining children, so a later hit is never farther
        // than the best so far.
        auto hit = CastShape(object, *compound.getChildShape(i),
                             transform * compound.getChildTransform(i), from, to,
                             best ? best->fraction : maxFraction);
        if (hit) best = hit;
      }
      return best;
    }
    case EMPTY_SHAPE_PROXYTYPE:
      return std::nullopt;
    default:
      return CastConvex(object, shape, transform, from, to, maxFraction);
  }
}

}  // namespace

std::optional<ShapeRayHit> CastRayAgainst(const btCollisionObject& object, const btVector3& from,
                                          const btVector3& to, btScalar maxFraction) {
  return CastShape(object, *object.getCollisionShape(), object.getWorldTransform(), from, to,
                   maxFraction);
}

}  // namespace kb
