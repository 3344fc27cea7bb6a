#pragma once
// "Call operation X of component Y on object Z with this text", as a button wires it in a
// scene file: {"target": "HUD", "component": "UI_handlerScript", "operation":
// "OnButtonclick", "arg": "$name"}. "$name" stands for the wiring object's own name.

#include <string>

#include "platform/core/Object.h"
#include "platform/scenefile/Registry.h"

namespace kb {

struct OperationRef {
  GameObject* target = nullptr;
  std::string component;
  std::string operation;
  std::string arg;

  bool empty() const { return operation.empty(); }
  // Calls the operation on the target's component; false (and a logged error) when the
  // target or its component is gone.
  bool Invoke() const;
};

template <>
struct FieldTraits<OperationRef> {
  static bool Read(FieldReader& r, OperationRef& v);
  static std::string Text(const OperationRef& v);
};

// Calls a registered operation on a live component by names; false and `why` on failure.
bool CallOperation(Component& component, const std::string& operation, const std::string& arg, std::string& why);

}  // namespace kb
