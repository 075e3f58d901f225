#pragma once
// Reflection: each component type describes its fields and named operations
// once, in a static `describe(TypeBuilder<T>&)`. The scene loader, the content
// validator, buttons, animation events and scheduled calls all use that one
// description.
//
//   static void describe(fo::TypeBuilder<Door>& t) {
//     t.name("Door").field("speed", &Door::speed).field("panel", &Door::panel, fo::Required)
//      .op("Open", &Door::Open);
//   }
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/data.h"
#include "platform/engine/math.h"
#include "platform/engine/needs.h"
#include "platform/engine/object.h"
#include "platform/engine/value.h"

namespace fo {

class Template;
using TemplatePtr = std::shared_ptr<const Template>;

// A named object template, set from data by its name under content/templates.
struct TemplateRef {
  TemplatePtr ptr;
  explicit operator bool() const { return ptr != nullptr; }
  bool operator==(const TemplateRef&) const = default;
};

// An object tree's objects and components to those of its copy. Anything
// outside the tree maps to itself.
struct CloneMap {
  std::unordered_map<const Object*, Object*> objects;
  std::unordered_map<const Component*, Component*> components;
  Object* operator()(Object* o) const {
    const auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* operator()(Component* c) const {
    const auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

// Copies a field's value from an object to its copy; a reference into the
// copied tree points into the copy. Specialised for every type that holds one.
template <class T, class Enable = void>
struct FieldClone {
  static void copy(T& to, const T& from, const CloneMap&) { to = from; }
};
template <>
struct FieldClone<ObjectRef> {
  static void copy(ObjectRef& to, const ObjectRef& from, const CloneMap& map) { to = map(from.get()); }
};
template <class T>
struct FieldClone<Ref<T>> {
  static void copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) {
    Component* c = from.get();
    to = static_cast<T*>(map(c));
  }
};
template <class T>
struct FieldClone<std::vector<T>> {
  static void copy(std::vector<T>& to, const std::vector<T>& from, const CloneMap& map) {
    to.assign(from.size(), T{});
    for (size_t i = 0; i < from.size(); ++i) FieldClone<T>::copy(to[i], from[i], map);
  }
};
template <>
struct FieldClone<Value> {
  static void copy(Value& to, const Value& from, const CloneMap& map) {
    if (const ObjectRef* o = std::get_if<ObjectRef>(&from)) to = ObjectRef(map(o->get()));
    else to = from;
  }
};

// What a field reader may ask of the loader.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual void error(const DataView& at, std::string reason) = 0;
  // Resolves an object path once every object of the file exists, then calls
  // `assign`; `assign` returns false when the object lacks what the field
  // needs (a component of its type), and `expected` names that in the error.
  virtual void deferObject(const DataView& at, bool required, std::function<bool(Object*)> assign,
                           std::string expected) = 0;
  virtual TemplatePtr findTemplate(const DataView& at, const std::string& name) = 0;
};

enum FieldFlags : uint32_t { NoFlags = 0, Required = 1 };

template <class T> const TypeInfo& typeOf();
struct TypeInfo;

// Reads one field value from data. Specialised for every field type used.
template <class T, class Enable = void>
struct FieldCodec;

#define FO_DECLARE_CODEC(Type)                                          \
  template <>                                                           \
  struct FieldCodec<Type> {                                             \
    static const char* kind();                                          \
    static void read(const DataView& v, Type& out, ReadContext& ctx, bool required); \
  };
FO_DECLARE_CODEC(bool)
FO_DECLARE_CODEC(int)
FO_DECLARE_CODEC(float)
FO_DECLARE_CODEC(std::string)
FO_DECLARE_CODEC(Vec2)
FO_DECLARE_CODEC(Vec3)
FO_DECLARE_CODEC(Vec4)
FO_DECLARE_CODEC(Color)
FO_DECLARE_CODEC(Value)
FO_DECLARE_CODEC(ObjectRef)
FO_DECLARE_CODEC(TemplateRef)
#undef FO_DECLARE_CODEC

// Enums are read as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* kind() { return "int"; }
  static void read(const DataView& v, E& out, ReadContext& ctx, bool) {
    if (!v.isInteger()) return ctx.error(v, std::string("expected int, found ") + v.typeName());
    out = static_cast<E>(v.asInt());
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static const char* kind() { return "component reference"; }
  static void read(const DataView& v, Ref<T>& out, ReadContext& ctx, bool required) {
    if (v.isNull() && !required) return;
    if (!v.isString())
      return ctx.error(v, std::string("expected an object path, found ") + v.typeName());
    Ref<T>* slot = &out;
    ctx.deferObject(v, required, [slot](Object* o) {
      T* c = o->getComponent<T>();
      *slot = c;
      return c != nullptr;
    }, std::string("a ") + typeOf<T>().name + " component");
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static const char* kind() { return "list"; }
  static void read(const DataView& v, std::vector<T>& out, ReadContext& ctx, bool required) {
    if (!v.isArray()) return ctx.error(v, std::string("expected a list, found ") + v.typeName());
    out.assign(v.size(), T{});  // sized once: deferred references point into it
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::read(v[i], out[i], ctx, required);
  }
};

struct FieldInfo {
  std::string name;
  std::string kind;
  bool required = false;
  std::function<void(Component&, const DataView&, ReadContext&)> read;
  // Sets the field of a copy (`to`) from its original.
  std::function<void(Component& to, const Component& from, const CloneMap&)> copy;
  // True when a copy (`b`) holds what its original (`a`) does.
  std::function<bool(const Component& a, const Component& b, const CloneMap&)> same;
};

struct OpInfo {
  ValueKind arg = ValueKind::None;
  std::function<void(Component&, const Value&)> invoke;
};

struct TypeInfo {
  std::string name;
  uint32_t callbacks = 0;  // Callback bits this type overrides
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::map<std::string, OpInfo, std::less<>> ops;
  std::vector<Need> needs;  // what it needs of its object and scene

  const FieldInfo* findField(std::string_view n) const;
  const OpInfo* findOp(std::string_view n) const;
};

namespace detail {
template <class A> struct OpArg;
template <> struct OpArg<bool> { static constexpr ValueKind kind = ValueKind::Bool; static bool get(const Value& v) { return std::get<bool>(v); } };
template <> struct OpArg<int> { static constexpr ValueKind kind = ValueKind::Int; static int get(const Value& v) { return std::get<int>(v); } };
template <> struct OpArg<float> { static constexpr ValueKind kind = ValueKind::Float; static float get(const Value& v) { return std::get<float>(v); } };
template <> struct OpArg<std::string> { static constexpr ValueKind kind = ValueKind::String; static const std::string& get(const Value& v) { return std::get<std::string>(v); } };
template <> struct OpArg<ObjectRef> { static constexpr ValueKind kind = ValueKind::Object; static ObjectRef get(const Value& v) { return std::get<ObjectRef>(v); } };
template <> struct OpArg<Object*> { static constexpr ValueKind kind = ValueKind::Object; static Object* get(const Value& v) { return std::get<ObjectRef>(v).get(); } };
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& name(std::string n) {
    info_.name = std::move(n);
    return *this;
  }

  template <class M, class Owner>
  TypeBuilder& field(const char* fieldName, M Owner::*member, uint32_t flags = NoFlags) {
    FieldInfo f;
    f.name = fieldName;
    f.kind = FieldCodec<M>::kind();
    f.required = (flags & Required) != 0;
    const bool required = f.required;
    f.read = [member, required](Component& c, const DataView& v, ReadContext& ctx) {
      FieldCodec<M>::read(v, static_cast<T&>(c).*member, ctx, required);
    };
    f.copy = [member](Component& to, const Component& from, const CloneMap& map) {
      FieldClone<M>::copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, map);
    };
    f.same = [member](const Component& a, const Component& b, const CloneMap& map) {
      M mapped{};
      FieldClone<M>::copy(mapped, static_cast<const T&>(a).*member, map);
      return mapped == static_cast<const T&>(b).*member;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class Owner>
  TypeBuilder& op(const char* opName, void (Owner::*fn)()) {
    info_.ops[opName] = {ValueKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  template <class Owner, class A>
  TypeBuilder& op(const char* opName, void (Owner::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.ops[opName] = {detail::OpArg<Arg>::kind, [fn](Component& c, const Value& v) {
                           (static_cast<T&>(c).*fn)(detail::OpArg<Arg>::get(v));
                         }};
    return *this;
  }

  // Something its object, parents or scene must hold (see needs.h).
  TypeBuilder& needs(Need n) {
    info_.needs.push_back(std::move(n));
    return *this;
  }

  // Takes on every field, operation and need a base component type describes.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = typeOf<B>();
    info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
    for (const auto& [n, o] : b.ops) info_.ops[n] = o;
    info_.needs.insert(info_.needs.end(), b.needs.begin(), b.needs.end());
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
template <class T>
constexpr uint32_t callbackMask() {
  uint32_t m = 0;
  auto bit = [&m](bool overridden, Callback c) {
    if (overridden) m |= 1u << static_cast<uint32_t>(c);
  };
  // An override has a member pointer of the derived class, not Component's.
  bit(!std::is_same_v<decltype(&T::onCreate), decltype(&Component::onCreate)>, Callback::Create);
  bit(!std::is_same_v<decltype(&T::onEnable), decltype(&Component::onEnable)>, Callback::Enable);
  bit(!std::is_same_v<decltype(&T::onDisable), decltype(&Component::onDisable)>, Callback::Disable);
  bit(!std::is_same_v<decltype(&T::onStart), decltype(&Component::onStart)>, Callback::Start);
  bit(!std::is_same_v<decltype(&T::onTick), decltype(&Component::onTick)>, Callback::Tick);
  bit(!std::is_same_v<decltype(&T::onPhysicsTick), decltype(&Component::onPhysicsTick)>, Callback::PhysicsTick);
  bit(!std::is_same_v<decltype(&T::onLateTick), decltype(&Component::onLateTick)>, Callback::LateTick);
  bit(!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)>, Callback::TriggerEnter);
  bit(!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>, Callback::TriggerStay);
  bit(!std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>, Callback::TriggerExit);
  bit(!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)>, Callback::CollisionEnter);
  bit(!std::is_same_v<decltype(&T::onBecameVisible), decltype(&Component::onBecameVisible)>, Callback::BecameVisible);
  bit(!std::is_same_v<decltype(&T::onBecameInvisible), decltype(&Component::onBecameInvisible)>, Callback::BecameInvisible);
  bit(!std::is_same_v<decltype(&T::onFocus), decltype(&Component::onFocus)>, Callback::Focus);
  bit(!std::is_same_v<decltype(&T::onPause), decltype(&Component::onPause)>, Callback::Pause);
  bit(!std::is_same_v<decltype(&T::onDestroy), decltype(&Component::onDestroy)>, Callback::Destroy);
  return m;
}
}  // namespace detail

// The description of T, built on first use from T::describe.
template <class T>
const TypeInfo& typeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    TypeBuilder<T> b(i);
    T::describe(b);
    i.callbacks = detail::callbackMask<T>();
    if constexpr (!std::is_abstract_v<T>) i.create = [] { return std::unique_ptr<Component>(new T()); };
    return i;
  }();
  return info;
}

// Type names to descriptions, for creating components from data.
class ComponentRegistry {
 public:
  template <class T>
  static void add() {
    addType(typeOf<T>());
  }
  static void addType(const TypeInfo& info);
  static const TypeInfo* find(std::string_view name);
  static std::vector<std::string> names();
};

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  attachComponent(std::move(c), typeOf<T>());
  return ref;
}

}  // namespace fo
