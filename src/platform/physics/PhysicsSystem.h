#pragma once
// The engine's physics: owns the world, steps it at the fixed 0.02 s of scaled time (the
// engine runs no fixed step while the time scale is 0), builds bodies for the colliders
// and rigid bodies of active objects, syncs bodies and objects, and delivers trigger and
// collision events to the components of both objects.
//
// Each physics step: bodies of objects that changed are (re)built; moved kinematic and
// static bodies follow their objects; the world steps; dynamic bodies write their pose
// back; then trigger leave, enter and stay events go out, then collision enters.
// A component pair is told of each overlap exactly once: enter, a stay each step, one leave,
// whether the overlap ends by motion or by one side being hidden, disabled or destroyed.

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class PhysicsWorld;
class Collider;
class Rigidbody;

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  // The running engine's physics, or nullptr.
  static PhysicsSystem* Current();

  PhysicsWorld& world();
  void OnFixedStep(float dt) override;
  void OnObjectDestroyed(GameObject* g) override;

  // --- used by the physics components --------------------------------------------------
  // The object's colliders (`collider`, when one changed) or rigid body changed: its bodies
  // are rebuilt before the next step or query; overlaps they had end now (their leave goes
  // out at the next step). A solid collider on a child is a shape of the nearest Rigidbody
  // above it, whose body is rebuilt too; a trigger collider is always a volume of its own.
  void Changed(GameObject* g, const Collider* collider = nullptr);
  // A collider is going away for good: the leaves that still name it go out at once.
  void ColliderDestroyed(Collider* c);
  // Builds the bodies still waiting to be built (before a query, or a car's first frame).
  void Flush();
  // The object (and its descendants) was moved by hand: bodies jump there, velocities reset.
  void Teleport(GameObject* g);
  // The collider a ray-hit body belongs to.
  Collider* ColliderOf(void* user) const;
  GameObject* ObjectOf(void* user) const;

  // Bodies built so far, trigger pairs now overlapping (for tests and the benchmark).
  std::size_t BodyCount() const;
  std::size_t OverlapCount() const;
  // Whether a trigger of one object overlaps the other object, as of the last step.
  bool Overlapping(const GameObject* a, const GameObject* b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
