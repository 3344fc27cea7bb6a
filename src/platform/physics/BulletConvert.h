#pragma once
// Private to the physics module: conversions between the engine's maths and Bullet's,
// and the Bullet shape built for a body's list of colliders.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace kb {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
  return btTransform(ToBt(rotation.Normalized()), ToBt(position));
}

// A body's collision shape: one collider placed at the origin is used as it is; anything
// else becomes a compound that owns nothing, so the parts are kept here beside it.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> root;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  bool empty = true;
};

BuiltShape BuildShape(const std::vector<ColliderShape>& shapes);

}  // namespace kb
