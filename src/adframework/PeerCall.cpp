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
    {"RatePage", "Open"},
    {"SharePage", "Open"},
    {"SocialBtnsController", "Open"},
    {"SocialBtnsController", "Close"},
    {"NativeShareHandler", "NativeShareLink"},
    {"CallbacksController", "AddCoins"},
};
static_assert(std::size(kTargets) == static_cast<std::size_t>(Peer::AddCoins) + 1, "one target per peer");

const Target& TargetOf(Peer peer) { return kTargets[static_cast<std::size_t>(peer)]; }

kb::Component* FindInstance(const Target& target) {
  const kb::ComponentType* type = kb::Registry::Get().Find(target.component);
  kb::Engine* engine = kb::Engine::Current();
  return type && engine ? engine->FindInstance(type->type) : nullptr;
}

}  // namespace

bool Call(Peer peer, const std::string& arg) {
  const Target& target = TargetOf(peer);
  kb::Component* instance = FindInstance(target);
  if (!instance) {
    kb::Log::Warning(target.component, ".", target.operation, ": no ", target.component, " in the running game");
    return false;
  }
  std::string why;
  if (!kb::CallOperation(*instance, target.operation, arg, why)) {
    kb::Log::Error(target.component, ".", target.operation, ": ", why);
    return false;
  }
  return true;
}

bool Exists(Peer peer) { return FindInstance(TargetOf(peer)) != nullptr; }

}  // namespace PeerCall
