#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kb {

namespace {

using OwnerId = std::uint64_t;

// Bodies carry their owner's number, never a pointer: the world may still name a body whose
// owner is gone (its leave event), and a number that finds nothing is harmless.
void* UserOf(OwnerId id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
OwnerId IdOf(void* user) { return static_cast<OwnerId>(reinterpret_cast<std::uintptr_t>(user)); }

enum class OwnerKind {
  Standalone,  // a collider without a Rigidbody: a static body (or volume) that follows its object
  Rigid,       // the solid colliders of a Rigidbody
  Riding,      // a trigger collider on a Rigidbody's object: a kinematic volume that follows it
};

// One body of the world and what it stands for. Built whole, never edited: any change to
// the object's colliders or rigid body tears its owners down and builds new ones.
struct Owner {
  OwnerId id = 0;
  OwnerKind kind = OwnerKind::Standalone;
  GameObject* object = nullptr;
  Collider* collider = nullptr;  // the one named in events and hits (the first, for a Rigid)
  Rigidbody* rigidbody = nullptr;
  // A volume on a child of a Rigidbody's object: that object hears its events too.
  GameObject* root = nullptr;
  std::vector<Collider*> colliders;
  BodyId body;
  bool isTrigger = false;
  int layer = 0;
  Vector3 position;  // the object's pose as last synced either way
  Quaternion rotation;
  // What the Rigidbody's fields said when last applied.
  bool frozen = false;
  float mass = 1;
  Vector3 velocity;
};

struct ObjectEntry {
  std::vector<OwnerId> owners;
  bool dirty = false;
};

// A trigger overlap as the components were told of it.
struct Pair {
  OwnerId trigger = 0, other = 0;
  GameObject* triggerObject = nullptr;
  GameObject* otherObject = nullptr;
  Collider* triggerCollider = nullptr;
  Collider* otherCollider = nullptr;
  GameObject* triggerRoot = nullptr;  // the Rigidbody's object of a volume on its child
  GameObject* otherRoot = nullptr;
  bool operator<(const Pair& p) const { return std::tie(trigger, other) < std::tie(p.trigger, p.other); }
  bool Same(OwnerId t, OwnerId o) const { return trigger == t && other == o; }
};

enum class Hook { Enter, Stay, Exit, Collision };

void Send(GameObject* g, Hook hook, Collider* other) {
  if (!g || g->destroyed() || !g->activeInHierarchy()) return;
  // A scene being unloaded says nothing more to its objects.
  if (g->scene() && !g->scene()->isLoaded()) return;
  // Handlers may add components or hide the object; walk what was there. Components leave
  // the list only at the end of the frame, so the first n stay where they are.
  const std::size_t n = g->components().size();
  for (std::size_t i = 0; i < n && i < g->components().size(); ++i) {
    Component* c = g->components()[i].get();
    if (c->destroyed() || g->destroyed() || !g->activeInHierarchy()) continue;
    switch (hook) {
      case Hook::Enter: c->OnTriggerEnter(other); break;
      case Hook::Stay: c->OnTriggerStay(other); break;
      case Hook::Exit: c->OnTriggerExit(other); break;
      case Hook::Collision: c->OnCollisionEnter(other); break;
    }
  }
}

void SendPair(const Pair& p, Hook hook) {
  Send(p.triggerObject, hook, p.otherCollider);
  if (p.triggerRoot) Send(p.triggerRoot, hook, p.otherCollider);
  Send(p.otherObject, hook, p.triggerCollider);
  if (p.otherRoot) Send(p.otherRoot, hook, p.triggerCollider);
}

bool Live(const Component* c) { return c && !c->destroyed() && c->isActiveAndEnabled(); }

Rigidbody* LiveRigidbody(const GameObject* g) {
  Rigidbody* live = nullptr;
  g->ForEachComponent<Rigidbody>([&live](Rigidbody* r) {
    if (!live && Live(r)) live = r;
  });
  return live;
}

// The nearest object from `g` up that carries a live Rigidbody: its body holds g's solid shapes.
GameObject* BodyRoot(GameObject* g) {
  for (; g; g = g->parent())
    if (LiveRigidbody(g)) return g;
  return nullptr;
}

// A child's shape placed in the frame of the body on `root` (whose scale its own shapes carry).
ColliderShape ShapeIn(const Transform& root, const GameObject& owner, const Collider& c) {
  const Transform& t = owner.transform();
  ColliderShape shape = c.Shape(t.lossyScale());
  if (&t == &root) return shape;
  Quaternion toRoot = root.rotation().Inverse();
  shape.center = toRoot * (t.position() + t.rotation() * shape.center - root.position());
  shape.rotation = toRoot * t.rotation() * shape.rotation;
  return shape;
}

}  // namespace

struct PhysicsSystem::Impl {
  PhysicsWorld world;
  OwnerId nextId = 1;
  std::vector<std::unique_ptr<Owner>> owners;  // by id, ascending
  std::unordered_map<GameObject*, ObjectEntry> objects;
  std::vector<GameObject*> dirty;
  std::vector<Pair> overlaps;  // sorted
  std::vector<Pair> pendingLeaves;
  bool flushing = false;
  // Room kept from step to step.
  std::vector<Pair> now, leaves, enters, stays, collisions, leaveBatch;

  Owner* Find(OwnerId id) const {
    auto it = std::lower_bound(owners.begin(), owners.end(), id,
                               [](const std::unique_ptr<Owner>& o, OwnerId v) { return o->id < v; });
    return it != owners.end() && (*it)->id == id ? it->get() : nullptr;
  }

  void MarkDirty(GameObject* g) {
    ObjectEntry& e = objects[g];
    if (!e.dirty) {
      e.dirty = true;
      dirty.push_back(g);
    }
  }

  void TearDown(GameObject* g) {
    auto it = objects.find(g);
    if (it == objects.end()) return;
    std::vector<OwnerId> ids = std::move(it->second.owners);
    it->second.owners.clear();
    for (OwnerId id : ids) TearDownOwner(id);
  }

  void TearDownOwner(OwnerId id) {
    // The overlaps end now; the leave waits for the next step (or the collider's end).
    for (auto p = overlaps.begin(); p != overlaps.end();) {
      if (p->trigger == id || p->other == id) {
        pendingLeaves.push_back(*p);
        p = overlaps.erase(p);
      } else {
        ++p;
      }
    }
    auto it = std::lower_bound(owners.begin(), owners.end(), id,
                               [](const std::unique_ptr<Owner>& o, OwnerId v) { return o->id < v; });
    if (it == owners.end() || (*it)->id != id) return;
    Owner& o = **it;
    world.RemoveBody(o.body);
    if (o.rigidbody && o.kind == OwnerKind::Rigid) o.rigidbody->body_ = BodyId{};
    owners.erase(it);
  }

  void FlushLeaves() {
    if (flushing) return;  // a handler that hides more queues them; the loop below takes them
    flushing = true;
    while (!pendingLeaves.empty()) {
      leaveBatch.clear();
      leaveBatch.swap(pendingLeaves);
      for (const Pair& p : leaveBatch) SendPair(p, Hook::Exit);
    }
    leaveBatch.clear();
    flushing = false;
  }

  Owner& Add(OwnerKind kind, GameObject* g, Collider* collider, Rigidbody* rb) {
    auto o = std::make_unique<Owner>();
    o->id = nextId++;
    o->kind = kind;
    o->object = g;
    o->collider = collider;
    o->rigidbody = rb;
    o->layer = g->layer();
    o->position = g->transform().position();
    o->rotation = g->transform().rotation();
    owners.push_back(std::move(o));
    objects[g].owners.push_back(owners.back()->id);
    return *owners.back();
  }

  // Traffic is a kinematic body carrying trigger volumes; it only ever matters to other
  // moving things, so its volumes (and its empty body) skip the fixed scenery altogether.
  static std::pair<std::uint16_t, std::uint16_t> GroupOf(const Owner& o) {
    constexpr std::uint16_t kNoScenery = CollisionGroup::All & ~CollisionGroup::Scenery;
    const bool kinematicRoot = o.rigidbody && o.rigidbody->isKinematic;
    switch (o.kind) {
      case OwnerKind::Standalone:
        if (!o.isTrigger) return {CollisionGroup::Scenery, CollisionGroup::All};
        break;
      case OwnerKind::Riding:
        if (kinematicRoot) return {CollisionGroup::Traffic, kNoScenery};
        break;
      case OwnerKind::Rigid:
        if (kinematicRoot && o.colliders.empty()) return {CollisionGroup::Traffic, kNoScenery};
        break;
    }
    return {CollisionGroup::Default, CollisionGroup::All};
  }

  BodyDesc Desc(const Owner& o, BodyType type, std::vector<ColliderShape> shapes) const {
    BodyDesc d;
    d.type = type;
    d.shapes = std::move(shapes);
    d.position = o.position;
    d.rotation = o.rotation;
    d.isTrigger = o.isTrigger;
    d.layer = std::clamp(o.layer, 0, kLayerCount - 1);
    std::tie(d.group, d.groupMask) = GroupOf(o);
    d.user = UserOf(o.id);
    return d;
  }

  // A Rigidbody froze or was released: the bodies that go with it may change group.
  void Regroup(const Rigidbody& rb) {
    for (auto& ptr : owners) {
      if (ptr->rigidbody != &rb) continue;
      auto [group, mask] = GroupOf(*ptr);
      world.SetCollisionGroup(ptr->body, group, mask);
    }
  }

  void Build(GameObject* g) {
    if (g->destroyed() || !g->activeInHierarchy()) return;
    Rigidbody* rb = LiveRigidbody(g);
    GameObject* root = rb ? g : BodyRoot(g->parent());
    Rigidbody* rootBody = root ? LiveRigidbody(root) : nullptr;
    for (Collider* c : g->GetComponents<Collider>()) {
      if (!Live(c)) continue;
      if (root && !c->isTrigger) continue;  // a shape of the root's body
      Owner& o = Add(root ? OwnerKind::Riding : OwnerKind::Standalone, g, c, rootBody);
      o.root = root != g ? root : nullptr;
      o.isTrigger = c->isTrigger;
      o.colliders = {c};
      o.body = world.CreateBody(
          Desc(o, root ? BodyType::Kinematic : BodyType::Static, {c->Shape(g->transform().lossyScale())}));
    }
    if (!rb) return;
    // The solid colliders of the object and of its children that have no body of their own.
    std::vector<Collider*> solid;
    std::vector<ColliderShape> shapes;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
      GameObject* at = stack.back();
      stack.pop_back();
      for (Collider* c : at->GetComponents<Collider>()) {
        if (!Live(c) || c->isTrigger) continue;
        solid.push_back(c);
        shapes.push_back(ShapeIn(g->transform(), *at, *c));
      }
      for (auto it = at->children().rbegin(); it != at->children().rend(); ++it) {
        GameObject* child = it->get();
        if (!child->destroyed() && child->activeInHierarchy() && !LiveRigidbody(child)) stack.push_back(child);
      }
    }
    Owner& o = Add(OwnerKind::Rigid, g, solid.empty() ? nullptr : solid.front(), rb);
    o.colliders = solid;
    BodyDesc d = Desc(o, BodyType::Dynamic, std::move(shapes));
    d.mass = rb->mass > 0 ? rb->mass : 1.f;
    d.friction = rb->friction;
    o.mass = rb->mass;
    o.body = world.CreateBody(d);
    if (rb->isKinematic) world.SetFrozen(o.body, true);
    o.frozen = rb->isKinematic;
    if (!rb->isKinematic && rb->velocity != Vector3::Zero()) world.SetVelocity(o.body, rb->velocity);
    o.velocity = rb->velocity;
    rb->body_ = o.body;
  }

  void BuildDirty() {
    while (!dirty.empty()) {
      std::vector<GameObject*> batch;
      batch.swap(dirty);
      for (GameObject* g : batch) {
        auto it = objects.find(g);
        if (it == objects.end() || !it->second.dirty) continue;
        it->second.dirty = false;
        TearDown(g);  // a change after the tear-down (a collider added) lands here
        Build(g);
      }
    }
  }

  void SyncIn() {
    std::vector<GameObject*> rebuild;
    for (auto& ptr : owners) {
      Owner& o = *ptr;
      GameObject* g = o.object;
      // Destroyed things read as gone at once, though their memory lasts to the frame's end.
      bool gone = g->destroyed() || (o.rigidbody && o.rigidbody->destroyed());
      for (Collider* c : o.colliders) gone = gone || c->destroyed();
      if (gone) {
        rebuild.push_back(g);
        continue;
      }
      if (g->layer() != o.layer && g->layer() >= 0 && g->layer() < kLayerCount) {
        o.layer = g->layer();
        world.SetLayer(o.body, o.layer);
      }
      bool flipped = o.kind == OwnerKind::Rigid ? std::any_of(o.colliders.begin(), o.colliders.end(),
                                                               [](Collider* c) { return c->isTrigger; })
                                                 : o.collider->isTrigger != o.isTrigger;
      if (flipped) {
        rebuild.push_back(g);
        for (Collider* c : o.colliders) rebuild.push_back(c->gameObject());
        continue;
      }
      Vector3 p;
      Quaternion r;
      g->transform().GetPositionAndRotation(p, r);
      bool frozen = o.rigidbody && o.rigidbody->isKinematic;
      if (o.kind == OwnerKind::Rigid) {
        Rigidbody& rb = *o.rigidbody;
        if (rb.isKinematic != o.frozen) {
          world.SetFrozen(o.body, rb.isKinematic);
          o.frozen = rb.isKinematic;
          rb.velocity = Vector3::Zero();
          o.velocity = rb.velocity;
          Regroup(rb);
        }
        if (rb.mass != o.mass) {
          world.SetMass(o.body, rb.mass);
          o.mass = rb.mass;
        }
        if (rb.velocity != o.velocity) {
          world.SetVelocity(o.body, rb.velocity);
          o.velocity = rb.velocity;
        }
      }
      if (p == o.position && r == o.rotation) continue;
      o.position = p;
      o.rotation = r;
      bool follows = o.kind == OwnerKind::Riding || (o.kind == OwnerKind::Rigid && frozen);
      if (follows) {
        world.MoveKinematic(o.body, p, r);
      } else {
        // A static volume or a dynamic body moved by the game: it jumps there.
        Vector3 v = world.Velocity(o.body);
        world.SetPose(o.body, p, r);
        if (o.kind == OwnerKind::Rigid) world.SetVelocity(o.body, v);
      }
    }
    for (GameObject* g : rebuild) {
      TearDown(g);
      MarkDirty(g);
    }
    if (!rebuild.empty()) BuildDirty();
  }

  void WriteBack() {
    for (auto& ptr : owners) {
      Owner& o = *ptr;
      if (o.kind != OwnerKind::Rigid) continue;
      Rigidbody& rb = *o.rigidbody;
      rb.velocity = world.Velocity(o.body);
      o.velocity = rb.velocity;
      if (o.frozen) continue;
      Transform& t = o.object->transform();
      t.SetPosition(world.Position(o.body));
      t.SetRotation(world.Rotation(o.body));
      // Read back: a parent's transform rounds, and the next step must not take that for a move.
      o.position = t.position();
      o.rotation = t.rotation();
    }
  }

  Pair MakePair(const Owner& trigger, const Owner& other) const {
    return {trigger.id,       other.id,       trigger.object, other.object,
            trigger.collider, other.collider, trigger.root,   other.root};
  }

  void Dispatch() {
    // This step's overlaps, by owner, in the world's (creation) order.
    now.clear();
    leaves.clear();
    enters.clear();
    stays.clear();
    collisions.clear();
    for (const TriggerEvent& e : world.TriggerEvents()) {
      if (e.phase == TriggerPhase::Leave) continue;
      Owner* t = Find(IdOf(e.triggerUser));
      Owner* o = Find(IdOf(e.otherUser));
      if (!t || !o) continue;
      now.push_back(MakePair(*t, *o));
    }
    std::sort(now.begin(), now.end());
    std::set_difference(overlaps.begin(), overlaps.end(), now.begin(), now.end(), std::back_inserter(leaves));
    for (const Pair& p : now) {
      (std::binary_search(overlaps.begin(), overlaps.end(), p) ? stays : enters).push_back(p);
    }
    overlaps.swap(now);

    for (const ContactEvent& c : world.ContactEvents()) {
      Owner* a = Find(IdOf(c.userA));
      Owner* b = Find(IdOf(c.userB));
      if (a && b) collisions.push_back(MakePair(*a, *b));
    }

    // Everything was decided before the first handler runs; what handlers change (hiding a
    // volume, say) comes out as leaves right after.
    for (const Pair& p : leaves) pendingLeaves.push_back(p);
    FlushLeaves();
    for (const Pair& p : enters) SendPair(p, Hook::Enter);
    for (const Pair& p : stays) SendPair(p, Hook::Stay);
    for (const Pair& p : collisions) SendPair(p, Hook::Collision);
    FlushLeaves();
  }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {
  // Room for a busy level's overlaps from the start, so the first ones met on a drive do not
  // allocate mid-frame.
  constexpr std::size_t kOverlapRoom = 64;
  for (std::vector<Pair>* list : {&impl_->overlaps, &impl_->pendingLeaves, &impl_->now, &impl_->leaves,
                                  &impl_->enters, &impl_->stays, &impl_->collisions, &impl_->leaveBatch})
    list->reserve(kOverlapRoom);
  // Held pedals belong to the game that held them.
  DrivingInput::ReleaseAll();
}

PhysicsSystem::~PhysicsSystem() { DrivingInput::ReleaseAll(); }

PhysicsSystem* PhysicsSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsWorld& PhysicsSystem::world() { return impl_->world; }

void PhysicsSystem::OnFixedStep(float dt) {
  impl_->FlushLeaves();
  impl_->BuildDirty();
  impl_->SyncIn();
  impl_->world.Step(dt);
  impl_->WriteBack();
  impl_->Dispatch();
}

void PhysicsSystem::OnObjectDestroyed(GameObject* g) {
  impl_->TearDown(g);
  impl_->objects.erase(g);
  impl_->dirty.erase(std::remove(impl_->dirty.begin(), impl_->dirty.end(), g), impl_->dirty.end());
  // Its colliders flushed their own leaves as they went; whatever still names the object
  // goes out now, while its memory lasts.
  auto& pending = impl_->pendingLeaves;
  std::vector<Pair> now;
  for (auto p = pending.begin(); p != pending.end();) {
    if (p->triggerObject == g || p->otherObject == g || p->triggerRoot == g || p->otherRoot == g) {
      now.push_back(*p);
      p = pending.erase(p);
    } else {
      ++p;
    }
  }
  for (const Pair& p : now) SendPair(p, Hook::Exit);
}

void PhysicsSystem::Changed(GameObject* g, const Collider* collider) {
  if (!g) return;
  // A solid collider's shape may live in an ancestor's body, and a Rigidbody coming or going
  // moves the shapes of the whole subtree in or out of it: rebuild both ways. A volume is a
  // body of its own, so the car it rides on keeps its body (and its overlaps).
  GameObject* root = collider && collider->isTrigger ? nullptr : BodyRoot(g);
  if (root) {
    impl_->TearDown(root);
    impl_->MarkDirty(root);
  }
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    auto it = impl_->objects.find(at);
    bool known = it != impl_->objects.end() && !it->second.owners.empty();
    if (at == g || known || !at->GetComponents<Collider>().empty()) {
      impl_->TearDown(at);
      impl_->MarkDirty(at);
    }
    for (auto& child : at->children()) stack.push_back(child.get());
  }
}

void PhysicsSystem::ColliderDestroyed(Collider* c) {
  auto& pending = impl_->pendingLeaves;
  std::vector<Pair> now;
  for (auto p = pending.begin(); p != pending.end();) {
    if (p->triggerCollider == c || p->otherCollider == c) {
      now.push_back(*p);
      p = pending.erase(p);
    } else {
      ++p;
    }
  }
  for (const Pair& p : now) SendPair(p, Hook::Exit);
}

void PhysicsSystem::Flush() { impl_->BuildDirty(); }

void PhysicsSystem::Teleport(GameObject* g) {
  impl_->BuildDirty();
  for (auto& ptr : impl_->owners) {
    Owner& o = *ptr;
    if (o.object != g && !o.object->transform().IsChildOf(&g->transform())) continue;
    o.position = o.object->transform().position();
    o.rotation = o.object->transform().rotation();
    impl_->world.SetPose(o.body, o.position, o.rotation);
    if (o.rigidbody && o.kind == OwnerKind::Rigid) {
      o.rigidbody->velocity = Vector3::Zero();
      o.velocity = Vector3::Zero();
    }
  }
}

Collider* PhysicsSystem::ColliderOf(void* user) const {
  Owner* o = impl_->Find(IdOf(user));
  return o ? o->collider : nullptr;
}

GameObject* PhysicsSystem::ObjectOf(void* user) const {
  Owner* o = impl_->Find(IdOf(user));
  return o ? o->object : nullptr;
}

std::size_t PhysicsSystem::BodyCount() const { return impl_->owners.size(); }
std::size_t PhysicsSystem::OverlapCount() const { return impl_->overlaps.size(); }

bool PhysicsSystem::Overlapping(const GameObject* a, const GameObject* b) const {
  for (const Pair& p : impl_->overlaps)
    if ((p.triggerObject == a && p.otherObject == b) || (p.triggerObject == b && p.otherObject == a)) return true;
  return false;
}

}  // namespace kb
