// Every game host runs the physics: bodies, triggers, casts and the cars.

#include <memory>

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "platform/physics/PhysicsSystem.h"

KB_HOST_SETUP(physics, 20) { host.engine().AddSystem(std::make_unique<kb::PhysicsSystem>()); }
