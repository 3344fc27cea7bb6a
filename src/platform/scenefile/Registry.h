#pragma once
// The component registry: every component class registers its type name, its fields (by
// the names the scene files and scenario checks use) and the operations a button may call
// with a string. Registration sits next to the class, in its .cpp:
//
//   KB_REGISTER_COMPONENT(LoadingPage) {
//     r.Field("_goProgressBar", &LoadingPage::_goProgressBar)
//      .Field("_goLoadingText", &LoadingPage::_goLoadingText);
//   }

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/scenefile/FieldReader.h"

namespace kb {

namespace detail {
bool ParseArgument(const std::string& text, int& out);
bool ParseArgument(const std::string& text, float& out);
bool ParseArgument(const std::string& text, bool& out);
inline bool ParseArgument(const std::string& text, std::string& out) {
  out = text;
  return true;
}
}  // namespace detail

// ---- enumerations by name ----------------------------------------------------------------

struct EnumInfo {
  std::string typeName;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int value) const;
  bool ValueOf(const std::string& name, int& out) const;
};

class EnumRegistry {
 public:
  static void Add(std::type_index type, EnumInfo info);
  static const EnumInfo* Find(std::type_index type);
};

template <class E>
struct RegisterEnum {
  RegisterEnum(const char* typeName, std::vector<std::pair<std::string, int>> values) {
    EnumRegistry::Add(typeid(E), EnumInfo{typeName, std::move(values)});
  }
};

// A template (an instantiable object tree) named in a scene file.
struct TemplateRef {
  std::string name;
  bool operator==(const TemplateRef&) const = default;
};

// ---- field traits ------------------------------------------------------------------------

template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static bool Read(FieldReader& r, bool& v) { return r.ReadBool(v); }
  static std::string Text(bool v) { return v ? "true" : "false"; }
};
template <>
struct FieldTraits<int> {
  static bool Read(FieldReader& r, int& v) { return r.ReadInt(v); }
  static std::string Text(int v) { return std::to_string(v); }
};
template <>
struct FieldTraits<float> {
  static bool Read(FieldReader& r, float& v) { return r.ReadFloat(v); }
  static std::string Text(float v);
};
template <>
struct FieldTraits<std::string> {
  static bool Read(FieldReader& r, std::string& v) { return r.ReadString(v); }
  static std::string Text(const std::string& v) { return v; }
};
template <>
struct FieldTraits<Vector2> {
  static bool Read(FieldReader& r, Vector2& v) { return r.ReadVector2(v); }
  static std::string Text(Vector2 v);
};
template <>
struct FieldTraits<Vector3> {
  static bool Read(FieldReader& r, Vector3& v) { return r.ReadVector3(v); }
  static std::string Text(Vector3 v);
};
template <>
struct FieldTraits<Color> {
  static bool Read(FieldReader& r, Color& v) { return r.ReadColor(v); }
  static std::string Text(Color v) { return v.ToHex(); }
};
template <>
struct FieldTraits<TemplateRef> {
  static bool Read(FieldReader& r, TemplateRef& v) { return r.ReadString(v.name); }
  static std::string Text(const TemplateRef& v) { return v.name; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(FieldReader& r, E& v) {
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    std::string name;
    int number = 0;
    if (info && r.ReadString(name)) {
      if (info->ValueOf(name, number) || detail::ParseArgument(name, number)) {
        v = static_cast<E>(number);
        return true;
      }
      return r.Fail("one of the names of " + info->typeName);
    }
    if (r.ReadInt(number)) {
      v = static_cast<E>(number);
      return true;
    }
    return r.Fail("an enumeration name");
  }
  static std::string Text(E v) {
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    const std::string* name = info ? info->NameOf(static_cast<int>(v)) : nullptr;
    return name ? *name : std::to_string(static_cast<int>(v));
  }
};

// References: `Take` turns the object named in the file into the reference.
template <>
struct FieldTraits<GameObject*> {
  static bool Read(FieldReader& r, GameObject*& v) {
    return r.ReadObject([&v](GameObject* g, std::string& why) { return Take(g, v, why); });
  }
  static bool Take(GameObject* g, GameObject*& v, std::string&) {
    v = g;
    return true;
  }
  static std::string Text(const GameObject* v) { return v ? v->name() : "null"; }
};

template <>
struct FieldTraits<Transform*> {
  static bool Read(FieldReader& r, Transform*& v) {
    return r.ReadObject([&v](GameObject* g, std::string& why) { return Take(g, v, why); });
  }
  static bool Take(GameObject* g, Transform*& v, std::string&) {
    v = g ? &g->transform() : nullptr;
    return true;
  }
  static std::string Text(const Transform* v) { return v ? v->gameObject()->name() : "null"; }
};

// A reference to a component: the object named in the file must carry one.
template <class C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(FieldReader& r, C*& v) {
    return r.ReadObject([&v](GameObject* g, std::string& why) { return Take(g, v, why); });
  }
  static bool Take(GameObject* g, C*& v, std::string& why) {
    if (!g) {
      v = nullptr;
      return true;
    }
    v = g->GetComponent<C>();
    if (!v) why = "object \"" + g->Path() + "\" has no " + TypeNameOf(typeid(C));
    return v != nullptr;
  }
  static std::string Text(const C* v) { return v ? v->DisplayValue() : "null"; }
  static std::string TypeNameOf(std::type_index t);
};

// A handle reads and shows like the reference it holds.
template <class T>
struct FieldTraits<Handle<T>> {
  static bool Read(FieldReader& r, Handle<T>& v) {
    return r.ReadObject([&v](GameObject* g, std::string& why) {
      T* p = nullptr;
      bool ok = FieldTraits<T*>::Take(g, p, why);
      v = p;
      return ok;
    });
  }
  static std::string Text(const Handle<T>& v) { return FieldTraits<T*>::Text(v.get()); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Read(FieldReader& r, std::vector<T>& v) {
    if (!r.IsList()) return r.Fail("a list");
    v.resize(r.ListSize());
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadElement(r.Element(i), v, i)) return false;
    return true;
  }
  // Lists of numbers read as "2_5", the way the remote configuration writes them;
  // other lists as "[a, b]".
  static std::string Text(const std::vector<T>& v) {
    constexpr bool numeric = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
    std::string out = numeric ? "" : "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? (numeric ? "_" : ", ") : "") + FieldTraits<T>::Text(v[i]);
    return numeric ? out : out + "]";
  }

 private:
  // Elements are addressed by index at assignment time: references resolve after the
  // vector has its final size, so element addresses are stable by then.
  static bool ReadElement(FieldReader& e, std::vector<T>& v, size_t i) { return FieldTraits<T>::Read(e, v[i]); }
};

// ---- the registry ------------------------------------------------------------------------

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<bool(Component&, FieldReader&)> read;
  std::function<std::string(const Component&)> text;
  // For fields that refer to an object (an object, a transform or a component): the object.
  std::function<GameObject*(const Component&)> object;
};

struct OperationInfo {
  std::string name;
  bool takesArgument = false;
  // The argument arrives as text and is converted to the operation's parameter type.
  std::function<bool(Component&, const std::string& arg, std::string& why)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<std::type_index> bases;  // registered base classes, searched after our own
  const FieldInfo* FindField(const std::string& field) const;
  const OperationInfo* FindOperation(const std::string& op) const;
};

// A class-wide field (the session state, settings of a manager) readable and writable by name.
struct StaticField {
  std::string owner, name, typeName;
  std::function<bool(FieldReader&)> read;
  std::function<std::string()> text;
  // Puts back the value the field had when the program started.
  std::function<void()> reset;
};

class Registry {
 public:
  static Registry& Get();
  ComponentType& Add(const std::string& name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* TypeOf(const Component& c) const { return Find(typeid(c)); }
  const std::map<std::string, ComponentType>& types() const { return types_; }

  void AddStatic(StaticField field);
  const StaticField* FindStatic(const std::string& owner, const std::string& name) const;
  std::vector<const StaticField*> StaticsOf(const std::string& owner) const;
  // Every registered class-wide field back to its launch value, as a new process would see it.
  void ResetStatics() const;

 private:
  std::map<std::string, ComponentType> types_;
  std::map<std::type_index, std::string> byType_;
  std::vector<StaticField> statics_;
};

template <class C>
std::string FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>>::TypeNameOf(std::type_index t) {
  const ComponentType* ct = Registry::Get().Find(t);
  return ct ? ct->name : "component of the expected type";
}

namespace detail {
template <class T>
std::string TypeLabel() {
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_enum_v<T>) return "enum";
  else if constexpr (std::is_pointer_v<T> || IsHandle<T>::value) return "reference";
  else return "value";
}

// What a reference field (a pointer or a handle) refers to.
template <class T>
struct Referred {
  using Type = std::remove_pointer_t<T>;
};
template <class T>
struct Referred<Handle<T>> {
  using Type = T;
};
}  // namespace detail

template <class C>
class Registration {
 public:
  explicit Registration(const char* name)
      : type_(Registry::Get().Add(name, typeid(C), [] { return std::unique_ptr<Component>(new C()); })) {}

  template <class T>
  Registration& Field(const char* name, T C::*member) {
    FieldInfo info{
        name, detail::TypeLabel<T>(),
        [member](Component& c, FieldReader& r) { return FieldTraits<T>::Read(r, static_cast<C&>(c).*member); },
        [member](const Component& c) { return FieldTraits<T>::Text(static_cast<const C&>(c).*member); }, nullptr};
    if constexpr (std::is_pointer_v<T> || IsHandle<T>::value) {
      using Pointee = std::remove_cv_t<typename detail::Referred<T>::Type>;
      if constexpr (std::is_same_v<Pointee, GameObject>) {
        info.object = [member](const Component& c) -> GameObject* { return static_cast<const C&>(c).*member; };
      } else if constexpr (std::is_same_v<Pointee, Transform> || std::is_base_of_v<Component, Pointee>) {
        info.object = [member](const Component& c) -> GameObject* {
          Pointee* p = static_cast<const C&>(c).*member;
          return p ? p->gameObject() : nullptr;
        };
      }
    }
    type_.fields.push_back(std::move(info));
    return *this;
  }

  // Fields and operations of a registered base class, so derived components keep them.
  // (Looked up when used, so registration order across files does not matter.)
  template <class Base>
  Registration& Inherits() {
    static_assert(std::is_base_of_v<Base, C>);
    type_.bases.push_back(typeid(Base));
    return *this;
  }

  // An operation's result, if it has one, is not wanted by a button or a script.
  template <class R>
  Registration& Operation(const char* name, R (C::*method)()) {
    type_.operations.push_back(OperationInfo{name, false, [method](Component& c, const std::string&, std::string&) {
                                               (static_cast<C&>(c).*method)();
                                               return true;
                                             }});
    return *this;
  }

  template <class R, class A>
  Registration& Operation(const char* name, R (C::*method)(A)) {
    return OperationWithArgument<A>(name, [method](Component& c, A value) { (static_cast<C&>(c).*method)(value); });
  }

  // A class-wide operation, called through whichever instance is live.
  template <class A>
  Registration& Operation(const char* name, void (*function)(A)) {
    return OperationWithArgument<A>(name, [function](Component&, A value) { function(value); });
  }

 private:
  template <class A, class Call>
  Registration& OperationWithArgument(const char* name, Call call) {
    using Arg = std::remove_cvref_t<A>;
    type_.operations.push_back(
        OperationInfo{name, true, [call](Component& c, const std::string& text, std::string& why) {
                        Arg value{};
                        if (!detail::ParseArgument(text, value)) {
                          why = "\"" + text + "\" is not a " + detail::TypeLabel<Arg>();
                          return false;
                        }
                        call(c, value);
                        return true;
                      }});
    return *this;
  }

  ComponentType& type_;
};

template <class T>
void RegisterStaticField(const char* owner, const char* name, T* field) {
  Registry::Get().AddStatic(StaticField{owner, name, detail::TypeLabel<T>(),
                                        [field](FieldReader& r) { return FieldTraits<T>::Read(r, *field); },
                                        [field] { return FieldTraits<T>::Text(*field); },
                                        [field, launch = *field] { *field = launch; }});
}

// A class-wide constant (a key text, say): read by name, never written or reset.
template <class T>
void RegisterStaticField(const char* owner, const char* name, const T* field) {
  Registry::Get().AddStatic(StaticField{owner, name, detail::TypeLabel<T>(), [](FieldReader&) { return false; },
                                        [field] { return FieldTraits<T>::Text(*field); }, [] {}});
}

}  // namespace kb

#define KB_REGISTER_CONCAT_(a, b) a##b
#define KB_REGISTER_CONCAT(a, b) KB_REGISTER_CONCAT_(a, b)

// Registers component class `Type` under its own name; the block that follows fills in
// fields and operations through `r`.
#define KB_REGISTER_COMPONENT(Type)                                                         \
  static void KB_REGISTER_CONCAT(kbRegister_, Type)(::kb::Registration<Type> & r);          \
  [[maybe_unused]] static const bool KB_REGISTER_CONCAT(kbRegistered_, Type) = [] {         \
    ::kb::Registration<Type> r(#Type);                                                      \
    KB_REGISTER_CONCAT(kbRegister_, Type)(r);                                               \
    return true;                                                                            \
  }();                                                                                      \
  static void KB_REGISTER_CONCAT(kbRegister_, Type)([[maybe_unused]] ::kb::Registration<Type> & r)

// Registers class-wide fields or enumerations at start; the block runs once.
#define KB_REGISTER_STATICS(Tag)                                                   \
  static void KB_REGISTER_CONCAT(kbStatics_, Tag)();                               \
  [[maybe_unused]] static const bool KB_REGISTER_CONCAT(kbStaticsDone_, Tag) = [] { \
    KB_REGISTER_CONCAT(kbStatics_, Tag)();                                         \
    return true;                                                                   \
  }();                                                                             \
  static void KB_REGISTER_CONCAT(kbStatics_, Tag)()
