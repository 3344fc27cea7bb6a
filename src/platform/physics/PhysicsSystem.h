#pragma once
// The engine's physics: owns the world, steps it at the fixed 0.02 s of scaled time (no
// steps while the time scale is 0), syncs bodies and objects, and delivers trigger events.

#include <memory>

#include "platform/core/EngineSystem.h"

namespace kb {

class PhysicsWorld;

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  static PhysicsSystem* Current();

  PhysicsWorld& world();
  void OnFixedStep(float dt) override;
  void OnComponentDestroyed(Component* c) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
