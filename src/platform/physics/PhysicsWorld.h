#pragma once
// The rigid-body world under the game's colliders: bodies by handle, layers, trigger
// volumes and ray casts. It knows nothing of objects or components; each body carries
// an opaque `user` pointer that the component binding maps back to its owner.
//
// Trigger events. After every Step, TriggerEvents() lists one event per overlapping
// (trigger, other) pair: Enter on the first step of an overlap, Stay on every step while
// it lasts, Leave on the step it ends. Removing or disabling either body, moving it to a
// layer that no longer meets the other's, or clearing its trigger flag ends the overlap:
// the Leave is emitted at the next Step, never inside the call that caused it, so a
// handler that removes a body while the events are being dispatched is safe.
// Two static bodies never meet, trigger or not: an overlap needs a kinematic or dynamic
// body on one side, which keeps fixed zones from reporting the fixed ground every step.

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace kb {

class Vehicle;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One simulation step of exactly `dt` seconds (the engine's fixed step is 0.02 s),
  // then this step's trigger events.
  void Step(float dt);
  const std::vector<TriggerEvent>& TriggerEvents() const;
  // Solid contacts that began in the last Step, in the order their bodies were made (by `a`,
  // then `b`). A pair reports again only after it has been apart for a step.
  const std::vector<ContactEvent>& ContactEvents() const;

  void SetGravity(Vector3 gravity);
  Vector3 Gravity() const;

  BodyId CreateBody(const BodyDesc& desc);
  void RemoveBody(BodyId body);
  bool Exists(BodyId body) const;
  std::size_t BodyCount() const;

  // Calls with the handle of a removed body do nothing and getters return defaults.
  void SetShapes(BodyId body, const std::vector<ColliderShape>& shapes);

  // Teleports: the body is put there at once and its velocities are cleared.
  void SetPosition(BodyId body, Vector3 position);
  void SetRotation(BodyId body, Quaternion rotation);
  void SetPose(BodyId body, Vector3 position, Quaternion rotation);
  // Moves a kinematic body as driven traffic moves: the step that follows takes its velocity
  // from the move, so what it runs into is pushed with the right speed. Other bodies teleport.
  void MoveKinematic(BodyId body, Vector3 position, Quaternion rotation);
  Vector3 Position(BodyId body) const;
  Quaternion Rotation(BodyId body) const;

  // Kinematic bodies take their velocities from their moves; setting them has no effect.
  void SetVelocity(BodyId body, Vector3 velocity);
  Vector3 Velocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, Vector3 radiansPerSecond);
  Vector3 AngularVelocity(BodyId body) const;

  void SetMass(BodyId body, float mass);
  float Mass(BodyId body) const;

  // Type as created; a frozen dynamic body reports Kinematic until released.
  BodyType Type(BodyId body) const;
  // Freezing turns a dynamic body kinematic (the simulation no longer moves it, its
  // velocities are cleared); releasing gives it back to the simulation. Other types ignore it.
  void SetFrozen(BodyId body, bool frozen);
  bool IsFrozen(BodyId body) const;

  void SetTrigger(BodyId body, bool isTrigger);
  bool IsTrigger(BodyId body) const;

  void SetLayer(BodyId body, int layer);
  int Layer(BodyId body) const;

  // A disabled body takes part in nothing (contacts, triggers, casts) but keeps its pose.
  void SetEnabled(BodyId body, bool enabled);
  bool IsEnabled(BodyId body) const;

  // The body's collision filter group and the groups it meets (see CollisionGroup).
  void SetCollisionGroup(BodyId body, std::uint16_t group, std::uint16_t groupMask);

  void SetUser(BodyId body, void* user);
  void* User(BodyId body) const;

  // Symmetric; every pair of layers collides until told otherwise.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayerCollision(int layerA, int layerB) const;

  // Closest solid body along the ray within `maxDistance`, on a layer of `layerMask`
  // (bit n = layer n). Trigger volumes and disabled bodies are never hit, nor is a body
  // the ray starts inside.
  std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                std::uint32_t layerMask = kAllLayers) const;
  std::optional<RayHit> Linecast(Vector3 from, Vector3 to,
                                 std::uint32_t layerMask = kAllLayers) const;

  // The Bullet side, for the physics module's own classes (Vehicle); opaque to everyone else.
  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
