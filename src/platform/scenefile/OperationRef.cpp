/*
 * Turns a wiring record into a call on a live component, with names resolved through the Registry.
 * Read checks the component and operation names while the file loads, but the target pointer may
 * be filled in later, when the reader runs the callback. Invoke looks the component up again at
 * each call, so it reports a target or component that has since gone.
 */
#include "platform/scenefile/OperationRef.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kb {

bool CallOperation(Component& component, const std::string& operation, const std::string& arg, std::string& why) {
  const ComponentType* type = Registry::Get().TypeOf(component);
  const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
  if (!op) {
    why = (type ? type->name : std::string("component")) + " has no operation " + operation;
    return false;
  }
  return op->call(component, arg, why);
}

bool OperationRef::Invoke() const {
  // An unwired reference is not an error, so it fails without a log line.
  if (empty()) return false;
  if (!target || target->destroyed()) {
    Log::Error("button target for ", component, ".", operation, " is gone");
    return false;
  }
  const ComponentType* type = Registry::Get().Find(component);
  Component* c = type ? target->GetComponentOfClass(type->type) : nullptr;
  if (!c) {
    Log::Error("object \"", target->Path(), "\" has no ", component, " for ", operation);
    return false;
  }
  std::string why;
  if (!CallOperation(*c, operation, arg, why)) {
    Log::Error("cannot call ", component, ".", operation, ": ", why);
    return false;
  }
  return true;
}

bool FieldTraits<OperationRef>::Read(FieldReader& r, OperationRef& v) {
  if (!r.IsRecord()) return r.Fail("a record with target, component and operation");
  FieldReader* comp = r.Member("component");
  FieldReader* op = r.Member("operation");
  if (!comp || !comp->ReadString(v.component)) return r.Fail("\"component\": the component type name");
  if (!op || !op->ReadString(v.operation)) return r.Fail("\"operation\": the operation name");
  const ComponentType* type = Registry::Get().Find(v.component);
  if (!type) return r.Fail("a registered component type, not \"" + v.component + "\"");
  if (!type->FindOperation(v.operation)) return r.Fail("an operation of " + v.component + ", not \"" + v.operation + "\"");
  // Text is tried first, so a quoted number stays as written. Integers come before floats to stay
  // exact: 16777217 would become 16777216 as a float.
  if (FieldReader* arg = r.Member("arg")) {
    int n = 0;
    float f = 0;
    if (!arg->ReadString(v.arg)) {
      if (arg->ReadInt(n))
        v.arg = std::to_string(n);
      else if (arg->ReadFloat(f))
        v.arg = FieldTraits<float>::Text(f);
      else
        return r.Fail("\"arg\": a text or a number");
    }
    // Replaced once, at reading, so renaming the object later does not change the argument. Only
    // the exact text "$name" counts, and without an owner it stays as it is.
    if (v.arg == "$name" && r.owner()) v.arg = r.owner()->name();
  }
  FieldReader* target = r.Member("target");
  if (!target) {  // the wiring object itself
    v.target = r.owner();
    return true;
  }
  std::string componentName = v.component;
  // The callback may run after Read has returned, so it holds its own copy of the component name.
  // It writes through a reference to v, which must therefore stay at the same address until then.
  return target->ReadObject([&v, componentName](GameObject* g, std::string& why) {
    v.target = g;
    // An explicit null is accepted here; Invoke then fails with a logged error.
    if (!g) return true;
    if (g->GetComponentOfClass(Registry::Get().Find(componentName)->type)) return true;
    why = "object \"" + g->Path() + "\" has no " + componentName;
    return false;
  });
}

std::string FieldTraits<OperationRef>::Text(const OperationRef& v) {
  return v.component + "." + v.operation + "(" + v.arg + ")";
}

}  // namespace kb
