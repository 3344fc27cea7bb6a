/*
 * Runs the rigid bodies of a game on Bullet, reached by handles that are looked up anew in each
 * call. A body lives in a slot, and enabling, freezing or refiltering it takes its Bullet object
 * out of the simulation or puts it in, with its flags set afresh on the way in. Step lets the
 * vehicles act, advances Bullet once, then reads the contact manifolds to fill the trigger and
 * contact lists, which stay readable until the next Step. Ray casts gather candidates from the
 * broadphase and test them one by one, after refreshing the bounds of bodies moved since the last
 * step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RayQuery.h"

namespace kb {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// The result is used as an array index into layerMasks and as a shift count, so it has to lie in
// 0..31.
int CheckedLayer(int layer) {
  if (ValidLayer(layer)) return layer;
  Log::Error("physics: layer ", layer, " is outside 0..", kLayerCount - 1, "; using layer 0");
  return 0;
}

// Written as "above 0" so that NaN falls through to 1 as well. A zero mass would make Bullet treat
// the body as static.
float CheckedMass(float mass) {
  if (mass > 0.f) return mass;
  Log::Error("physics: a dynamic body needs a mass above 0 (got ", mass, "); using 1");
  return 1.f;
}

// The shapeless case is 2/5 of mass times radius squared with a radius of 1: a mass of 10 gives 4
// about each axis. Without it the inertia would be zero.
btVector3 LocalInertia(const Body& body, float mass) {
  btVector3 inertia(0, 0, 0);
  if (body.shape.empty) {
    inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);  // a unit sphere, for a shapeless body
  } else {
    body.shape.root->calculateLocalInertia(mass, inertia);
  }
  return inertia;
}

// Needs at least one trigger among the two. If only b is one, the roles swap; if both are, the
// lower order wins, so orders 7 and 3 give the body of order 3 as the trigger whichever way round
// Bullet lists them.
TriggerOverlap MakeOverlap(const Body& a, const Body& b) {
  bool aIsTheTrigger = a.isTrigger && (!b.isTrigger || a.order < b.order);
  const Body& trigger = aIsTheTrigger ? a : b;
  const Body& other = aIsTheTrigger ? b : a;
  return {trigger.id, other.id, trigger.user, other.user, trigger.order, other.order};
}

// A manifold keeps points a little past separation; only real penetration counts.
bool Touching(const btPersistentManifold& manifold) {
  // One point at distance 0 or below is enough, so bodies that just touch count.
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() <= 0.f) return true;
  }
  return false;
}

// A null object has no Body and is turned down. Layer 3 is tested as bit value 8 of the mask; a
// null `ignore` leaves no body out.
bool RayMayHit(const btCollisionObject* object, std::uint32_t mask, const btCollisionObject* ignore) {
  const Body* body = BodyOf(object);
  if (object == ignore || body == nullptr || body->isTrigger) return false;
  return (mask & (1u << body->layer)) != 0;
}

// Objects whose bounds touch the ray's box and that the ray may hit at all. The casts here
// are short (wheel rays, the traffic's 3 m feelers), so gathering what lies in the ray's
// box is cheaper than walking the tree along the ray.
class RayCandidates : public btBroadphaseAabbCallback {
 public:
  // Appends to the caller's vector through a reference, so that vector has to outlive the object.
  RayCandidates(std::uint32_t mask, const btCollisionObject* ignore, std::vector<const btCollisionObject*>& objects)
      : objects(objects), mask_(mask), ignore_(ignore) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (RayMayHit(object, mask_, ignore_)) objects.push_back(object);
    return true;
  }
  std::vector<const btCollisionObject*>& objects;

 private:
  std::uint32_t mask_;
  const btCollisionObject* ignore_;
};

}  // namespace

// Bullet asks this before it makes a pair. The group bits have to agree in both directions, and
// they are tested first because they sit in the proxies, so a refused pair costs no look at the
// bodies.
bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
      (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
    return false;
  const Body* bodyA = BodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const Body* bodyB = BodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  return bodyA && bodyB && world_.Meets(*bodyA, *bodyB);
}

PhysicsWorld::Impl::Impl() {
  // Room for a busy level's contacts from the start, so the first ones met on a drive do not
  // allocate mid-frame.
  constexpr std::size_t kContactRoom = 64;
  events.reserve(kContactRoom);
  overlapScratch.reserve(kContactRoom);
  tracker.Reserve(kContactRoom);
  touchingScratch.reserve(kContactRoom);
  contactPairs.reserve(kContactRoom);
  contacts.reserve(kContactRoom);
  // Every bit set: all layers meet each other at the start.
  layerMasks.fill(kAllLayers);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static bodies only move by teleport, which refreshes their bounds itself.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Walks a copy, since DetachVehicle erases from `vehicles` during the loop.
  for (VehicleLink* link : std::vector<VehicleLink*>(vehicles)) DetachVehicle(*link);
  for (auto& slot : slots) {
    if (slot.body) RemoveFromWorld(*slot.body);
  }
  // `slots` is declared after `world` and would be destroyed before it, so the bodies are taken
  // out of Bullet first; otherwise the world would be left holding pointers to freed bodies.
  slots.clear();
}

// The whole handle is compared, not just the slot. If slot 4 was emptied at generation 2 and
// filled again at generation 3, the old handle still leads to slot 4 but differs from the id
// there, so it gives null. A handle whose slot bits are 0 wraps to a huge slot number and fails
// the range test.
Body* PhysicsWorld::Impl::Find(BodyId id) const {
  if (!id || id.Slot() >= slots.size()) return nullptr;
  Body* body = slots[id.Slot()].body.get();
  return body && body->id == id ? body : nullptr;
}

// Const because ray casts are; only the cached bounds change. The list holds handles rather than
// pointers, so a body removed since its move is simply skipped.
void PhysicsWorld::Impl::RefreshMovedBounds() const {
  auto& collisionWorld = const_cast<btDiscreteDynamicsWorld&>(world);
  for (BodyId id : movedSinceStep)
    if (Body* body = Find(id); body && body->inWorld) collisionWorld.updateSingleAabb(body->rigid.get());
  movedSinceStep.clear();
}

// Decides on layers and types for a pair whose groups already agree. Reading only a's row of
// layerMasks is enough because SetLayerCollision writes both rows. Frozen bodies count as
// kinematic here.
bool PhysicsWorld::Impl::Meets(const Body& a, const Body& b) const {
  BodyType typeA = a.EffectiveType();
  BodyType typeB = b.EffectiveType();
  if (typeA == BodyType::Static && typeB == BodyType::Static) return false;
  if ((layerMasks[a.layer] & (1u << b.layer)) == 0) return false;
  if (a.isTrigger || b.isTrigger) return true;
  // Kinematic and static bodies push nothing, so solid pairs need a dynamic body.
  return typeA == BodyType::Dynamic || typeB == BodyType::Dynamic;
}

// Brings the Bullet object in line with the Body's type, mass, trigger flag and vehicle. It can
// run again on the same body, so each flag it governs is cleared before it is set.
void PhysicsWorld::Impl::Configure(Body& body) {
  btRigidBody& rigid = *body.rigid;
  BodyType type = body.EffectiveType();
  // Mass first: Bullet derives its static flag from it.
  if (type == BodyType::Dynamic) {
    rigid.setMassProps(body.mass, LocalInertia(body, body.mass));
    rigid.updateInertiaTensor();
  } else {
    rigid.setMassProps(0.f, btVector3(0, 0, 0));
  }
  // Read after setMassProps, so the static bit just written there is carried over.
  int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  // Forced, because the plain setter does not leave DISABLE_DEACTIVATION: a body released from
  // freezing would otherwise stay unable to sleep.
  switch (type) {
    case BodyType::Static:
      rigid.forceActivationState(ACTIVE_TAG);
      break;
    case BodyType::Kinematic:
      // The game moves kinematic bodies, never the simulation; awake, they meet what they reach.
      rigid.forceActivationState(DISABLE_DEACTIVATION);
      break;
    case BodyType::Dynamic:
      // A vehicle is driven by impulses that do not wake a sleeping body.
      rigid.forceActivationState(body.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      rigid.activate(true);
      break;
  }
}

// Does nothing for a disabled body; SetEnabled calls it again later. Configure runs before the
// body is added because Bullet looks at the static and kinematic flags at that moment to decide
// how to list the body and whether to give it gravity.
void PhysicsWorld::Impl::AddToWorld(Body& body) {
  if (body.inWorld || !body.enabled) return;
  Configure(body);
  body.inWorld = true;
  // From here on inWorld is true though Bullet does not hold the body, so code that needs its
  // broadphase proxy has to check `shapeless` too.
  if (body.shape.empty && body.EffectiveType() == BodyType::Kinematic) {
    body.shapeless = true;
    shapeless.push_back(&body);
    return;
  }
  world.addRigidBody(body.rigid.get(), body.group, body.groupMask);
}

void PhysicsWorld::Impl::RemoveFromWorld(Body& body) {
  if (!body.inWorld) return;
  body.inWorld = false;
  // Goes by the recorded flag and not by the present type and shape, which may have changed
  // already. SetFrozen flips `frozen` first: an empty dynamic body then looks shapeless and
  // kinematic, yet Bullet still holds it.
  if (body.shapeless) {
    body.shapeless = false;
    shapeless.erase(std::find(shapeless.begin(), shapeless.end(), &body));
    return;
  }
  world.removeRigidBody(body.rigid.get());
}

// A disabled body needs no work, since its pairs are found afresh when it is added. The velocities
// are read before the swap and set again after it, so a moving dynamic body carries on as it was.
void PhysicsWorld::Impl::Refilter(Body& body) {
  if (!body.inWorld) return;
  btVector3 linear = body.rigid->getLinearVelocity();
  btVector3 angular = body.rigid->getAngularVelocity();
  RemoveFromWorld(body);
  AddToWorld(body);
  if (body.EffectiveType() == BodyType::Dynamic) {
    body.rigid->setLinearVelocity(linear);
    body.rigid->setAngularVelocity(angular);
  }
}

// The link is stored before Configure runs, which reads it to keep a dynamic chassis from falling
// asleep.
void PhysicsWorld::Impl::AttachVehicle(Body& chassis, VehicleLink& link) {
  chassis.vehicle = &link;
  vehicles.push_back(&link);
  Configure(chassis);
}

// Clears the world's own references before it tells the link, so by the time Detach runs no body
// and no list entry points to it. Removing a body and destroying the world both come through here.
void PhysicsWorld::Impl::DetachVehicle(VehicleLink& link) {
  for (auto& slot : slots) {
    if (slot.body && slot.body->vehicle == &link) slot.body->vehicle = nullptr;
  }
  vehicles.erase(std::remove(vehicles.begin(), vehicles.end(), &link), vehicles.end());
  link.Detach();
}

std::optional<RayHit> PhysicsWorld::Impl::CastRay(const btVector3& from, const btVector3& to,
                                                  std::uint32_t mask,
                                                  const btCollisionObject* ignore) const {
  if (!movedSinceStep.empty()) RefreshMovedBounds();
  // The candidates' room is kept from cast to cast (a cast inside a cast gets its own).
  std::vector<const btCollisionObject*> objects;
  // Taking the vector out leaves rayScratch empty, so a nested cast cannot overwrite the
  // candidates being walked here.
  objects.swap(rayScratch);
  objects.clear();
  RayCandidates candidates(mask, ignore, objects);
  // The box spans both ends, axis by axis: from (0, 1, 0) to (3, 1, -2) gives low (0, 1, -2) and
  // high (3, 1, 0).
  btVector3 low = from;
  btVector3 high = from;
  low.setMin(to);
  high.setMax(to);
  const_cast<btDbvtBroadphase&>(broadphase).aabbTest(low, high, candidates);
  const btCollisionObject* nearest = nullptr;
  ShapeRayHit best;
  // The best fraction so far is passed along as the limit for the next object, so the search
  // narrows with each nearer hit.
  for (const btCollisionObject* object : objects) {
    if (auto hit = CastRayAgainst(*object, from, to, best.fraction)) {
      // Equal distances go to the older body, whatever order the tree gave.
      if (nearest && hit->fraction == best.fraction && BodyOf(nearest)->order < BodyOf(object)->order) continue;
      best = *hit;
      nearest = object;
    }
  }
  rayScratch.swap(objects);
  if (!nearest) return std::nullopt;
  const Body* body = BodyOf(nearest);
  RayHit hit;
  hit.body = body->id;
  hit.user = body->user;
  hit.point = FromBt(from.lerp(to, best.fraction));
  hit.normal = FromBt(best.normal.normalized());
  // The fraction runs along the whole segment: 0.25 of a 10 m ray is a distance of 2.5 m.
  hit.distance = (to - from).length() * best.fraction;
  return hit;
}

// Has to run right after the simulation step, while the manifolds describe it. Pairs with a
// trigger go to the tracker; solid pairs are compared here with those of the step before.
void PhysicsWorld::Impl::CollectTriggerEvents() {
  std::vector<TriggerOverlap>& overlaps = overlapScratch;
  std::vector<Contact>& touching = touchingScratch;
  overlaps.clear();
  touching.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const Body* a = BodyOf(manifold->getBody0());
    const Body* b = BodyOf(manifold->getBody1());
    if (!a || !b || !a->inWorld || !b->inWorld || !Touching(*manifold)) continue;
    if (a->isTrigger || b->isTrigger) {
      overlaps.push_back(MakeOverlap(*a, *b));
    } else {
      // The older body goes first, so a pair has one key whichever way Bullet lists it, and
      // duplicates compare equal.
      if (b->order < a->order) std::swap(a, b);
      touching.push_back({a->order, b->order, a->id, b->id});
    }
  }
  tracker.Update(overlaps, events);

  // Compound shapes give a pair one manifold per touching part.
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  contacts.clear();
  // A pair touching on steps 1 and 2, apart on 3 and touching on 4 is reported on 1 and 4. Find
  // gives a body here because both handles were read from bodies in the world during this same
  // call.
  for (const Contact& pair : touching) {
    if (std::binary_search(contactPairs.begin(), contactPairs.end(), pair)) continue;
    contacts.push_back({pair.first, pair.second, Find(pair.first)->user, Find(pair.second)->user});
  }
  // This step's pairs become the ones to compare with next time, and the old list's room is reused
  // for scratch.
  contactPairs.swap(touching);
}

// ---------------------------------------------------------------------------------------

namespace {
std::unique_ptr<PhysicsWorld::Impl> NewWorld() {
  UseBulletMemoryPools();  // before Bullet's first allocation for this world
  return std::make_unique<PhysicsWorld::Impl>();
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(NewWorld()) {}
// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// With a dt of 0 or less the event lists are emptied but nothing moves, and the record of touching
// pairs is kept, so a contact that lasts across such a call is not reported as new.
void PhysicsWorld::Step(float dt) {
  impl_->events.clear();
  impl_->contacts.clear();
  if (dt <= 0.f) return;
  // Comes before movedSinceStep is cleared, so a ray cast from PreStep still meets moved bodies at
  // their new places.
  for (VehicleLink* vehicle : impl_->vehicles) vehicle->PreStep(dt);
  // The step brings every moved body's bounds up to date itself.
  impl_->movedSinceStep.clear();
  // What Bullet's step does for the kinematic bodies it holds: velocities from the last move.
  for (Body* body : impl_->shapeless) body->rigid->saveKinematicState(dt);
  // Zero substeps selects Bullet's variable step: one step of exactly dt, with no time saved up
  // for later calls.
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->CollectTriggerEvents();
}

// The list is cleared and refilled in place by the next Step, so a caller that needs the events
// longer has to copy them.
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return impl_->events; }
const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return impl_->contacts; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->world.setGravity(ToBt(gravity));
  // Bullet's own setter passes the new gravity only to bodies that are awake. The loop reaches the
  // sleeping ones too and wakes them; bodies outside the world get it when they are added.
  for (auto& slot : impl_->slots) {
    Body* body = slot.body.get();
    if (body && body->inWorld && body->EffectiveType() == BodyType::Dynamic) {
      body->rigid->setGravity(ToBt(gravity));
      body->rigid->activate(true);
    }
  }
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

// Returns the invalid handle when the slots run out. Bad layers and masses are corrected and
// logged, not refused.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  auto body = std::make_unique<Body>();
  std::uint32_t slot = 0;
  if (!impl_->freeSlots.empty()) {
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(impl_->slots.size());
    // The handle stores slot + 1 in 20 bits, so the highest slot is 1048574, stored as 1048575.
    // One more would spill into the generation.
    if (slot > BodyId::kSlotMask - 1) {
      Log::Error("physics: no room for another body (", impl_->slots.size(), " made)");
      return {};
    }
    impl_->slots.emplace_back();
  }
  Impl::Slot& place = impl_->slots[slot];
  // The first body in slot 4 gets value 5. With generation 2 it would be 2 * 1048576 + 5 =
  // 2097157.
  body->id = BodyId::Of(slot, place.generation);
  // Kept apart from the handle, because reused slots make handles useless for telling which body
  // is older.
  body->order = impl_->nextOrder++;
  body->type = desc.type;
  body->isTrigger = desc.isTrigger;
  body->enabled = desc.enabled;
  body->layer = CheckedLayer(desc.layer);
  body->group = desc.group;
  body->groupMask = desc.groupMask;
  body->mass = desc.type == BodyType::Dynamic ? CheckedMass(desc.mass) : std::max(desc.mass, 0.f);
  body->user = desc.user;
  body->shape = BuildShape(desc.shapes);

  // Built with no mass; Configure sets the real one when the body enters the world, which for a
  // disabled body is when it is enabled.
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, body->shape.root.get());
  info.m_startWorldTransform = ToBt(desc.position, desc.rotation);
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  body->rigid = std::make_unique<btRigidBody>(info);
  // The Body is on the heap, so this pointer holds even when `slots` grows and moves its entries.
  body->rigid->setUserPointer(body.get());

  BodyId id = body->id;
  place.body = std::move(body);
  ++impl_->liveBodies;
  impl_->AddToWorld(*place.body);
  return id;
}

// The vehicle lets go while the chassis still exists, and Bullet lets go before the Body and its
// btRigidBody are destroyed.
void PhysicsWorld::RemoveBody(BodyId id) {
  Body* body = impl_->Find(id);
  if (!body) return;
  if (body->vehicle) impl_->DetachVehicle(*body->vehicle);
  impl_->RemoveFromWorld(*body);
  Impl::Slot& slot = impl_->slots[id.Slot()];
  slot.body.reset();
  --impl_->liveBodies;
  // The next body in this slot gets a handle of its own; a slot out of generations stays empty.
  if (slot.generation < BodyId::kLastGeneration) {
    ++slot.generation;
    impl_->freeSlots.push_back(id.Slot());
  }
}

bool PhysicsWorld::Exists(BodyId id) const { return impl_->Find(id) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return impl_->liveBodies; }

void PhysicsWorld::SetShapes(BodyId id, const std::vector<ColliderShape>& shapes) {
  Body* body = impl_->Find(id);
  if (!body) return;
  bool wasInWorld = body->inWorld;
  // Taken out and put back so that inertia is worked out from the new shape, and so that a
  // kinematic body gaining its first shape or losing its last moves between Bullet's world and the
  // shapeless list.
  impl_->RemoveFromWorld(*body);
  BuiltShape old = std::move(body->shape);  // alive until the body no longer points at it
  body->shape = BuildShape(shapes);
  body->rigid->setCollisionShape(body->shape.root.get());
  if (wasInWorld) impl_->AddToWorld(*body);
}

void PhysicsWorld::SetPosition(BodyId id, Vector3 position) { SetPose(id, position, Rotation(id)); }

void PhysicsWorld::SetRotation(BodyId id, Quaternion rotation) { SetPose(id, Position(id), rotation); }

// Both transforms are set, so Bullet sees no distance travelled and derives no velocity from the
// jump, as it would for a kinematic body otherwise.
void PhysicsWorld::SetPose(BodyId id, Vector3 position, Quaternion rotation) {
  Body* body = impl_->Find(id);
  if (!body) return;
  btTransform transform = ToBt(position, rotation);
  btRigidBody& rigid = *body->rigid;
  rigid.setWorldTransform(transform);
  rigid.setInterpolationWorldTransform(transform);
  rigid.setLinearVelocity(btVector3(0, 0, 0));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  rigid.clearForces();
  // A shapeless body has no proxy in the broadphase, so there are no bounds to update.
  if (body->inWorld && !body->shapeless) {
    rigid.activate(true);
    impl_->world.updateSingleAabb(&rigid);
  }
}

// A move of 0.3 m before a step of 0.02 s gives 15 m/s. Several moves before one step count as a
// single move from the pose at the last step to the latest one. A frozen dynamic body moves this
// way too.
void PhysicsWorld::MoveKinematic(BodyId id, Vector3 position, Quaternion rotation) {
  Body* body = impl_->Find(id);
  if (!body) return;
  if (body->EffectiveType() != BodyType::Kinematic) {
    SetPose(id, position, rotation);
    return;
  }
  // The interpolation transform keeps the old pose; Bullet derives the velocity from the two.
  // The bounds wait for the step, which updates every moving body's anyway; a ray cast before
  // it brings up to date the ones a ray can hit (never a trigger volume or an empty body).
  body->rigid->setWorldTransform(ToBt(position, rotation));
  // A body moved twice is listed twice, which only repeats its refresh.
  if (body->inWorld && !body->isTrigger && !body->shape.empty) impl_->movedSinceStep.push_back(id);
}

Vector3 PhysicsWorld::Position(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? FromBt(body->rigid->getWorldTransform().getOrigin()) : Vector3{};
}

Quaternion PhysicsWorld::Rotation(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? FromBt(body->rigid->getWorldTransform().getRotation()) : Quaternion{};
}

// Wakes the body, since setting a velocity alone leaves a sleeping one asleep. A frozen body
// ignores the call.
void PhysicsWorld::SetVelocity(BodyId id, Vector3 velocity) {
  Body* body = impl_->Find(id);
  if (!body || body->EffectiveType() != BodyType::Dynamic) return;
  body->rigid->setLinearVelocity(ToBt(velocity));
  body->rigid->activate(true);
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? FromBt(body->rigid->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 radiansPerSecond) {
  Body* body = impl_->Find(id);
  if (!body || body->EffectiveType() != BodyType::Dynamic) return;
  body->rigid->setAngularVelocity(ToBt(radiansPerSecond));
  body->rigid->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? FromBt(body->rigid->getAngularVelocity()) : Vector3{};
}

// Checks the type as created, so a frozen dynamic body cannot be given a mass of 0 either. Its new
// mass is stored now and reaches Bullet through Configure on release.
void PhysicsWorld::SetMass(BodyId id, float mass) {
  Body* body = impl_->Find(id);
  if (!body) return;
  body->mass = body->type == BodyType::Dynamic ? CheckedMass(mass) : std::max(mass, 0.f);
  if (body->inWorld && body->EffectiveType() == BodyType::Dynamic) {
    body->rigid->setMassProps(body->mass, LocalInertia(*body, body->mass));
    body->rigid->updateInertiaTensor();
    body->rigid->activate(true);
  }
}

float PhysicsWorld::Mass(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? body->mass : 0.f;
}

BodyType PhysicsWorld::Type(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? body->EffectiveType() : BodyType::Static;
}

// Re-adding the body makes Configure apply the new effective type and has its pairs filtered
// again. A disabled body only has its flag changed and picks up the rest when enabled.
void PhysicsWorld::SetFrozen(BodyId id, bool frozen) {
  Body* body = impl_->Find(id);
  if (!body || body->type != BodyType::Dynamic || body->frozen == frozen) return;
  body->frozen = frozen;
  body->rigid->setLinearVelocity(btVector3(0, 0, 0));
  body->rigid->setAngularVelocity(btVector3(0, 0, 0));
  if (body->inWorld) {
    impl_->RemoveFromWorld(*body);
    impl_->AddToWorld(*body);
  }
}

bool PhysicsWorld::IsFrozen(BodyId id) const {
  Body* body = impl_->Find(id);
  return body && body->frozen;
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  Body* body = impl_->Find(id);
  if (!body || body->isTrigger == isTrigger) return;
  body->isTrigger = isTrigger;
  // Besides the pairs, this renews the no-contact-response flag, which Configure sets from
  // isTrigger.
  impl_->Refilter(*body);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
  Body* body = impl_->Find(id);
  return body && body->isTrigger;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  Body* body = impl_->Find(id);
  if (!body) return;
  // Corrected before the comparison: layer 40 on a body already on layer 0 logs an error and
  // changes nothing else.
  layer = CheckedLayer(layer);
  if (body->layer == layer) return;
  body->layer = layer;
  impl_->Refilter(*body);
}

int PhysicsWorld::Layer(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? body->layer : 0;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Body* body = impl_->Find(id);
  if (!body || body->enabled == enabled) return;
  // Set before AddToWorld, which turns away a body that is not enabled.
  body->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*body);
  } else {
    impl_->RemoveFromWorld(*body);
  }
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  Body* body = impl_->Find(id);
  return body && body->enabled;
}

void PhysicsWorld::SetCollisionGroup(BodyId id, std::uint16_t group, std::uint16_t groupMask) {
  Body* body = impl_->Find(id);
  // Returning early when nothing changes spares the body a trip out of the world, which would drop
  // its current contacts.
  if (!body || (body->group == group && body->groupMask == groupMask)) return;
  body->group = group;
  body->groupMask = groupMask;
  impl_->Refilter(*body);
}

void PhysicsWorld::SetUser(BodyId id, void* user) {
  if (Body* body = impl_->Find(id)) body->user = user;
}

void* PhysicsWorld::User(BodyId id) const {
  Body* body = impl_->Find(id);
  return body ? body->user : nullptr;
}

// Writes both rows to keep the table symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of
// row 5. Bodies on either layer are then refiltered, since pairs already found would otherwise
// keep the old answer.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("physics: layer collision ", layerA, "/", layerB, " names a layer outside 0..",
               kLayerCount - 1);
    return;
  }
  if (LayerCollision(layerA, layerB) == collide) return;
  auto set = [&](int a, int b) {
    if (collide) {
      impl_->layerMasks[a] |= 1u << b;
    } else {
      impl_->layerMasks[a] &= ~(1u << b);
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  for (auto& slot : impl_->slots) {
    Body* body = slot.body.get();
    if (body && (body->layer == layerA || body->layer == layerB)) impl_->Refilter(*body);
  }
}

bool PhysicsWorld::LayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (impl_->layerMasks[layerA] & (1u << layerB)) != 0;
}

// Only the heading of `direction` matters: (0, 0, 5) with a maxDistance of 3 ends 3 m along z. A
// zero direction hits nothing, and the negated test also turns down a NaN distance.
std::optional<RayHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
  Vector3 unit = direction.Normalized();
  if (unit == Vector3::Zero() || !(maxDistance > 0.f)) return std::nullopt;
  return impl_->CastRay(ToBt(origin), ToBt(origin + unit * maxDistance), layerMask, nullptr);
}

// When both ends coincide the distance is 0, and Raycast reports no hit.
std::optional<RayHit> PhysicsWorld::Linecast(Vector3 from, Vector3 to,
                                             std::uint32_t layerMask) const {
  return Raycast(from, to - from, Vector3::Distance(from, to), layerMask);
}

}  // namespace kb
