#pragma once
// A headless engine with the physics system, stepping one physics step per frame, and
// helpers that build the objects the tests drive.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace kb::test {

// Records the trigger and collision events its object receives, as "enter:Other".
class EventProbe : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string label;
  void OnTriggerEnter(Collider* c) override { Note("enter", c); }
  void OnTriggerStay(Collider* c) override { Note("stay", c); }
  void OnTriggerExit(Collider* c) override { Note("exit", c); }
  void OnCollisionEnter(Collider* c) override { Note("hit", c); }

 private:
  void Note(const char* what, Collider* c) {
    if (log) log->push_back(label + "." + what + ":" + (c ? c->name() : "null"));
  }
};

class PhysicsFixture {
 public:
  PhysicsFixture() { engine.AddSystem(std::make_unique<PhysicsSystem>()); }

  PhysicsSystem& physics() { return *engine.GetSystem<PhysicsSystem>(); }

  GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
    auto g = std::make_unique<GameObject>(name);
    g->transform().SetLocalPosition(position);
    return engine.scenes().Add(std::move(g), parent);
  }

  BoxCollider* Box(GameObject* g, Vector3 size, bool trigger = false) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }

  GameObject* Ground() {
    GameObject* g = Object("Ground", {0, -0.5f, 0});
    Box(g, {1000, 1, 1000});
    return g;
  }

  // A kinematic box that the test moves by hand.
  GameObject* Mover(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}) {
    GameObject* g = Object(name, position);
    g->AddComponent<Rigidbody>()->isKinematic = true;
    Box(g, size);
    return g;
  }

  EventProbe* Probe(GameObject* g, std::vector<std::string>& log) {
    auto* p = g->AddComponent<EventProbe>();
    p->log = &log;
    p->label = g->name();
    return p;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  Engine engine{EngineOptions{0.02}};  // one physics step per frame
};

}  // namespace kb::test
