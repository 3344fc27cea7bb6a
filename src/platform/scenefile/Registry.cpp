/*
 * Holds the process-wide tables that let text name C++ things: enum values, component types with
 * their fields and operations, and static fields. Component types are found by name or by C++
 * type, and a member look-up falls back to the base types. The text conversions here go both ways:
 * FieldTraits writes values, and ParseArgument reads them strictly.
 */
#include "platform/scenefile/Registry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace kb {

// When several names share a value, the first one listed is returned.
const std::string* EnumInfo::NameOf(int value) const {
  for (auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

bool EnumInfo::ValueOf(const std::string& name, int& out) const {
  for (auto& [n, v] : values)
    if (n == name) {
      out = v;
      return true;
    }
  return false;
}

namespace {
std::map<std::type_index, EnumInfo>& Enums() {
  static std::map<std::type_index, EnumInfo> enums;
  return enums;
}
}  // namespace

// Registering the same enum type again replaces its earlier names.
void EnumRegistry::Add(std::type_index type, EnumInfo info) { Enums()[type] = std::move(info); }

const EnumInfo* EnumRegistry::Find(std::type_index type) {
  auto it = Enums().find(type);
  return it == Enums().end() ? nullptr : &it->second;
}

std::string FieldTraits<float>::Text(float v) {
  // Shortest text that reads back as the same value; whole numbers without a fraction.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  // The shortest form of a float fits well within 32 characters, so the result needs no error
  // check. 0.1f gives "0.1" and 1e9f, just past the whole-number branch, gives "1e+09".
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string FieldTraits<Vector2>::Text(Vector2 v) {
  return FieldTraits<float>::Text(v.x) + "," + FieldTraits<float>::Text(v.y);
}

std::string FieldTraits<Vector3>::Text(Vector3 v) {
  return FieldTraits<float>::Text(v.x) + "," + FieldTraits<float>::Text(v.y) + "," + FieldTraits<float>::Text(v.z);
}

// The type's own fields come first, so they hide a base's field of the same name; then each base
// is searched in full, in listed order. Bases are names resolved at look-up, so a base may be
// registered after the types that use it, and an unregistered one is skipped. The base names must
// not form a cycle, or a search for an unknown field would never end.
const FieldInfo* ComponentType::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  for (auto& b : bases)
    if (const ComponentType* base = Registry::Get().Find(b))
      if (const FieldInfo* f = base->FindField(field)) return f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& op) const {
  for (auto& o : operations)
    if (o.name == op) return &o;
  for (auto& b : bases)
    if (const ComponentType* base = Registry::Get().Find(b))
      if (const OperationInfo* o = base->FindOperation(op)) return o;
  return nullptr;
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

ComponentType& Registry::Add(const std::string& name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create) {
  // A repeated name is logged but not refused: the existing entry is reused and its type and
  // create function are overwritten.
  if (types_.count(name)) Log::Error("component type \"", name, "\" registered twice");
  ComponentType& t = types_[name];
  t.name = name;
  t.type = type;
  t.create = std::move(create);
  byType_.insert_or_assign(type, name);
  return t;
}

const ComponentType* Registry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

// Goes from type to name to entry, so both look-ups end at the same ComponentType.
const ComponentType* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : Find(it->second);
}

void Registry::AddStatic(StaticField field) { statics_.push_back(std::move(field)); }

const StaticField* Registry::FindStatic(const std::string& owner, const std::string& name) const {
  for (auto& s : statics_)
    if (s.owner == owner && s.name == name) return &s;
  return nullptr;
}

std::vector<const StaticField*> Registry::StaticsOf(const std::string& owner) const {
  std::vector<const StaticField*> out;
  for (auto& s : statics_)
    if (s.owner == owner) out.push_back(&s);
  return out;
}

void Registry::ResetStatics() const {
  for (auto& s : statics_)
    if (s.reset) s.reset();
}

namespace detail {

// The whole text must be the number: "12x", " 12" and "+12" all fail. After "12x" out already
// holds 12, so callers must ignore it when this returns false.
bool ParseArgument(const std::string& text, int& out) {
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size() && !text.empty();
}

bool ParseArgument(const std::string& text, float& out) {
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size() && !text.empty();
}

// Exactly these four spellings count; "True" or "yes" fails and leaves out untouched.
bool ParseArgument(const std::string& text, bool& out) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}

}  // namespace detail
}  // namespace kb
