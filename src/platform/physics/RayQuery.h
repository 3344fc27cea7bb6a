#pragma once
// Private to the physics module: the exact ray test against one body's shape.

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace kb {

struct ShapeRayHit {
  btScalar fraction = 1;  // along from -> to
  btVector3 normal{0, 0, 0};
};

// Boxes (the bulk of a level) are cut analytically, which is exact and several times
// cheaper than Bullet's iterative convex cast; other shapes fall back to the GJK cast.
// A ray that starts inside a shape does not hit that shape.
std::optional<ShapeRayHit> CastRayAgainst(const btCollisionObject& object, const btVector3& from,
                                          const btVector3& to, btScalar maxFraction);

}  // namespace kb
