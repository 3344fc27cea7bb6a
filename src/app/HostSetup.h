#pragma once
// Subsystems plug their engine systems and services into every game host from a file of their
// own, so the host does not grow a line for each of them:
//
//   KB_HOST_SETUP(physics, 20) { host.engine().AddSystem(std::make_unique<PhysicsSystem>()); }
//
// Setups run in ascending order (ties by name) when a host is built, after input, UI and tweens
// (order 0) and before any scene loads; the matching teardown order is the engine's own.

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace kb::app {

class GameHost;

using HostSetupFn = std::function<void(GameHost&)>;
std::map<std::pair<int, std::string>, HostSetupFn>& HostSetups();

struct HostSetupRegistration {
  HostSetupRegistration(int order, const char* name, HostSetupFn fn) { HostSetups()[{order, name}] = std::move(fn); }
};

}  // namespace kb::app

#define KB_HOST_SETUP(name, order)                                                                   \
  static void kbHostSetup_##name(::kb::app::GameHost& host);                                         \
  [[maybe_unused]] static ::kb::app::HostSetupRegistration kbHostSetupReg_##name(order, #name,       \
                                                                                kbHostSetup_##name); \
  static void kbHostSetup_##name([[maybe_unused]] ::kb::app::GameHost& host)
