#pragma once
// References from one object or component to another. They read as empty
// once the target is destroyed; using an empty one with -> throws
// MissingReference, which the engine catches around every callback.
#include <stdexcept>
#include <string>

#include "platform/engine/handle.h"

namespace fo {

class Object;
class Component;

struct MissingReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* o);  // NOLINT: a pointer converts to a reference
  Object* get() const { return static_cast<Object*>(objectSlots().resolve(h_)); }
  Object* operator->() const { return checked(); }
  Object& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }
  bool operator==(const Object* o) const { return get() == o; }
  void reset() { h_ = {}; }
  Handle handle() const { return h_; }

 private:
  Object* checked() const {
    Object* o = get();
    if (!o) throw MissingReference("object reference is empty or its object was destroyed");
    return o;
  }
  Handle h_;
};

Handle componentHandle(const Component* c);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) : h_(c ? componentHandle(c) : Handle{}) {}  // NOLINT
  T* get() const { return static_cast<T*>(static_cast<Component*>(componentSlots().resolve(h_))); }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { h_ = {}; }

 private:
  T* checked() const {
    T* c = get();
    if (!c) throw MissingReference("component reference is empty or its component was destroyed");
    return c;
  }
  Handle h_;
};

}  // namespace fo
