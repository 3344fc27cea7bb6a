#pragma once
// Value types of the physics world. Nothing here knows Bullet, so the game and the
// component binding can include it freely.

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// A body's handle. Values grow with every body made and are never reused, so a handle
// of a removed body stays dead and the value doubles as the creation order.
struct BodyId {
  std::uint32_t value = 0;
  constexpr bool IsValid() const { return value != 0; }
  constexpr explicit operator bool() const { return IsValid(); }
  constexpr auto operator<=>(const BodyId&) const = default;
};

enum class BodyType { Static, Kinematic, Dynamic };

enum class ShapeAxis { X, Y, Z };

// One collider of a body, placed relative to the body's origin (its centre of mass).
struct ColliderShape {
  enum class Kind { Box, Capsule };
  Kind kind = Kind::Box;
  Vector3 center;
  Quaternion rotation;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included
  ShapeAxis axis = ShapeAxis::Y;

  static ColliderShape Box(Vector3 halfExtents, Vector3 center = {}) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
  }
  static ColliderShape Capsule(float radius, float height, ShapeAxis axis = ShapeAxis::Y,
                               Vector3 center = {}) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
  }
};

struct BodyDesc {
  BodyType type = BodyType::Static;
  std::vector<ColliderShape> shapes;
  Vector3 position;
  Quaternion rotation;
  float mass = 1.f;  // used by dynamic bodies, and kept for a frozen body's release
  float friction = 0.5f;
  float restitution = 0.f;
  bool isTrigger = false;
  int layer = 0;
  bool enabled = true;
  void* user = nullptr;
};

struct RayHit {
  BodyId body;
  void* user = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;
};

enum class TriggerPhase { Enter, Stay, Leave };

// One event per overlapping pair and step. `trigger` is the trigger volume; when both
// bodies are triggers it is the one made first. The users are those the bodies had
// when the pair was last seen, so a Leave for a removed body still names its owner.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  BodyId trigger;
  BodyId other;
  void* triggerUser = nullptr;
  void* otherUser = nullptr;
  bool operator==(const TriggerEvent&) const = default;
};

// A solid contact that began this step (the bodies touch now and did not the step before).
// `a` is the body made first.
struct ContactEvent {
  BodyId a;
  BodyId b;
  void* userA = nullptr;
  void* userB = nullptr;
  bool operator==(const ContactEvent&) const = default;
};

}  // namespace kb
