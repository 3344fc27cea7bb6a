#pragma once
// Private to the physics module: the Bullet side of PhysicsWorld, shared with Vehicle.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerTracker.h"

namespace kb {

// What the world needs of a vehicle attached to one of its bodies.
class VehicleLink {
 public:
  virtual ~VehicleLink() = default;
  // Runs before the simulation step, so the wheel impulses and gravity are integrated
  // together and a car at rest reads a velocity of zero.
  virtual void PreStep(float dt) = 0;
  // The chassis or the whole world is going away: forget both.
  virtual void Detach() = 0;
};

struct Body {
  BodyId id;
  std::uint64_t order = 0;  // when it was made: ties and event order go by it
  BodyType type = BodyType::Static;
  bool frozen = false;
  bool isTrigger = false;
  bool enabled = true;
  bool inWorld = false;   // takes part in the simulation
  bool shapeless = false; // in it, but kept out of Bullet's world (see Impl::shapeless)
  int layer = 0;
  std::uint16_t group = CollisionGroup::Default;
  std::uint16_t groupMask = CollisionGroup::All;
  float mass = 1.f;
  void* user = nullptr;
  BuiltShape shape;
  std::unique_ptr<btRigidBody> rigid;
  VehicleLink* vehicle = nullptr;

  BodyType EffectiveType() const { return frozen ? BodyType::Kinematic : type; }
  // The raycast vehicle divides by the chassis mass, so it runs only on a live dynamic chassis.
  bool Drivable() const { return inWorld && EffectiveType() == BodyType::Dynamic; }
};

inline Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

class LayerPairFilter : public btOverlapFilterCallback {
 public:
  explicit LayerPairFilter(const PhysicsWorld::Impl& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const PhysicsWorld::Impl& world_;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerPairFilter filter{*this};

  struct Slot {
    std::unique_ptr<Body> body;
    std::uint32_t generation = 0;  // of the body in it now, or of the last one
  };
  // A touching pair of solid bodies, the one made first in front.
  struct Contact {
    std::uint64_t firstOrder = 0, secondOrder = 0;
    BodyId first, second;
    bool operator<(const Contact& o) const {
      return firstOrder != o.firstOrder ? firstOrder < o.firstOrder : secondOrder < o.secondOrder;
    }
    bool operator==(const Contact& o) const { return firstOrder == o.firstOrder && secondOrder == o.secondOrder; }
  };

  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;  // emptied slots, the last one emptied used first
  std::size_t liveBodies = 0;
  std::uint64_t nextOrder = 1;
  std::array<std::uint32_t, kLayerCount> layerMasks;
  TriggerTracker tracker;
  std::vector<TriggerEvent> events;
  std::vector<Contact> contactPairs;  // touching at the last step, sorted
  std::vector<ContactEvent> contacts;
  std::vector<VehicleLink*> vehicles;  // in attach order, which is the order they step in
  // Kinematic bodies without a shape (a Rigidbody carrying only trigger volumes: traffic).
  // They touch nothing and no ray hits them, so Bullet's world, which would only keep their
  // bounds in its tree, does not hold them; the step works out their velocities itself.
  std::vector<Body*> shapeless;
  // Kinematic bodies a ray can hit, moved since the last step: the step brings their bounds
  // up to date, or a ray cast before it does.
  mutable std::vector<BodyId> movedSinceStep;
  // Room kept from step to step and cast to cast.
  std::vector<TriggerOverlap> overlapScratch;
  std::vector<Contact> touchingScratch;
  mutable std::vector<const btCollisionObject*> rayScratch;

  Body* Find(BodyId id) const;
  // Brings the bounds of bodies moved since the last step up to date, for a query.
  void RefreshMovedBounds() const;
  bool Meets(const Body& a, const Body& b) const;

  void Configure(Body& body);
  void AddToWorld(Body& body);
  void RemoveFromWorld(Body& body);
  // Pairs already found by the broadphase are not filtered again, so a change that
  // alters who meets whom takes the body out and puts it back.
  void Refilter(Body& body);

  void AttachVehicle(Body& chassis, VehicleLink& link);
  void DetachVehicle(VehicleLink& link);

  std::optional<RayHit> CastRay(const btVector3& from, const btVector3& to, std::uint32_t mask,
                                const btCollisionObject* ignore) const;
  // Trigger overlaps and solid contacts both come from the step's manifolds.
  void CollectTriggerEvents();
};

}  // namespace kb
