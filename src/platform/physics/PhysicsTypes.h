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

// A body's handle: the body's slot in the world and the slot's generation. A removed body's
// slot takes the next body made, under the next generation, so the handle of a removed body
// stays dead: it never reaches the body that came after it. (A slot whose generations run out
// is retired.) Values say nothing about the order in which bodies were made.
struct BodyId {
  static constexpr int kSlotBits = 20;
  static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr std::uint32_t kLastGeneration = (1u << (32 - kSlotBits)) - 1;

  std::uint32_t value = 0;  // generation above the slot's number + 1; 0 names nothing

  static constexpr BodyId Of(std::uint32_t slot, std::uint32_t generation) {
    return BodyId{(generation << kSlotBits) | (slot + 1)};
  }
  constexpr std::uint32_t Slot() const { return (value & kSlotMask) - 1; }
  constexpr std::uint32_t Generation() const { return value >> kSlotBits; }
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

// Collision filter groups, as bits: two bodies can meet only when each one's group is among
// the other's mask, before the layers and the body types have their say. They let the
// broadphase skip pairs that can never matter: the traffic's trigger volumes and the fixed
// scenery they drive over.
namespace CollisionGroup {
constexpr std::uint16_t Default = 1;
constexpr std::uint16_t Scenery = 2;  // fixed solid colliders: ground, buildings, kerbs
constexpr std::uint16_t Traffic = 4;  // trigger volumes carried by kinematic cars
constexpr std::uint16_t All = 0xFFFF;
}  // namespace CollisionGroup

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
  std::uint16_t group = CollisionGroup::Default;
  std::uint16_t groupMask = CollisionGroup::All;  // the groups this body meets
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
