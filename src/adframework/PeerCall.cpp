#include "adframework/PeerCall.h"

#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenefile/OperationRef.h"
#include "platform/scenefile/Registry.h"

namespace PeerCall {

namespace {

struct Target {
  const char* component;  // the registered class name
  const char* operation;
};

// In the order of Peer.
constexpr Target kTargets[] = {
    {"GiftBoxPopUp", "Open"},
    {"WatchToUnlockPopUp", "Open"},
    {"CoinsAddedPopUp", "Open"},
    {"CallbacksController", "AddCoins"},
};
static_assert(std::size(kTargets) == static_cast<std::size_t>(Peer::AddCoins) + 1, "one target per peer");

const Target& TargetOf(Peer peer) { return kTargets[static_cast<std::size_t>(peer)]; }

kb::Component* FindInstance(const std::string& component) {
  const kb::ComponentType* type = kb::Registry::Get().Find(component);
  kb::Engine* engine = kb::Engine::Current();
  return type && engine ? engine->FindInstance(type->type) : nullptr;
}

}  // namespace

bool Call(const std::string& component, const std::string& operation, const std::string& arg) {
  kb::Component* instance = FindInstance(component);
  if (!instance) {
    kb::Log::Warning(component, ".", operation, ": no ", component, " in the running game");
    return false;
  }
  std::string why;
  if (!kb::CallOperation(*instance, operation, arg, why)) {
    kb::Log::Error(component, ".", operation, ": ", why);
    return false;
  }
  return true;
}

bool Call(Peer peer, const std::string& arg) {
  const Target& target = TargetOf(peer);
  return Call(target.component, target.operation, arg);
}

bool Exists(Peer peer) { return FindInstance(TargetOf(peer).component) != nullptr; }

}  // namespace PeerCall
