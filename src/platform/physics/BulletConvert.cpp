#include "platform/physics/BulletConvert.h"

#include <algorithm>

namespace kb {
namespace {

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& s) {
  float radius = std::max(s.radius, 0.001f);
  // The height is end to end as authored; Bullet wants the straight part between the caps.
  float straight = std::max(s.height - 2.f * radius, 0.f);
  switch (s.axis) {
    case ShapeAxis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case ShapeAxis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    case ShapeAxis::Y: break;
  }
  return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> MakePart(const ColliderShape& s) {
  if (s.kind == ColliderShape::Kind::Capsule) return MakeCapsule(s);
  Vector3 h{std::max(s.halfExtents.x, 0.001f), std::max(s.halfExtents.y, 0.001f),
            std::max(s.halfExtents.z, 0.001f)};
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // Bullet's default margin of 4 cm would round off small boxes; keep it within the box.
  box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
  return box;
}

bool AtOrigin(const ColliderShape& s) {
  return s.center == Vector3::Zero() && s.rotation == Quaternion::Identity();
}

}  // namespace

BuiltShape BuildShape(const std::vector<ColliderShape>& shapes) {
  BuiltShape built;
  if (shapes.empty()) {
    built.root = std::make_unique<btEmptyShape>();
    return built;
  }
  built.empty = false;
  if (shapes.size() == 1 && AtOrigin(shapes[0])) {
    built.root = MakePart(shapes[0]);
    return built;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
  for (const ColliderShape& s : shapes) {
    built.parts.push_back(MakePart(s));
    compound->addChildShape(ToBt(s.center, s.rotation), built.parts.back().get());
  }
  built.root = std::move(compound);
  return built;
}

}  // namespace kb
