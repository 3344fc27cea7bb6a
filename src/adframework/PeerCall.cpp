/*
 * Turns a component name and an operation name into a call on the running game. The name is looked
 * up in the registry, the registered type leads to the engine's live instance, and CallOperation
 * runs the operation with its text argument. Failures end in a log line and false, never in an
 * exception thrown here.
 */
#include "adframework/PeerCall.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenefile/OperationRef.h"
#include "platform/scenefile/Registry.h"

namespace PeerCall {

namespace {
// Returns nullptr for an unregistered name, when no engine is current, or when the engine finds no
// instance of the type.
kb::Component* FindInstance(const std::string& component) {
  const kb::ComponentType* type = kb::Registry::Get().Find(component);
  kb::Engine* engine = kb::Engine::Current();
  return type && engine ? engine->FindInstance(type->type) : nullptr;
}
}  // namespace

bool Call(const std::string& component, const std::string& operation, const std::string& arg) {
  kb::Component* target = FindInstance(component);
  if (!target) {
    kb::Log::Warning(component, ".", operation, ": no ", component, " in the running game");
    return false;
  }
  std::string why;
  if (!kb::CallOperation(*target, operation, arg, why)) {
    kb::Log::Error(component, ".", operation, ": ", why);
    return false;
  }
  return true;
}

// Tells only that an instance is there; Call can still fail on an operation it does not accept.
bool Exists(const std::string& component) { return FindInstance(component) != nullptr; }

}  // namespace PeerCall
