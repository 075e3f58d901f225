#pragma once
// Objects: a name, tag, layer, active flag, transform and components, in a
// parent/child hierarchy. Objects are made by the Engine (from scene files,
// templates or code) and destroyed through it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace fo {

struct TypeInfo;

class Object {
 public:
  Object(Engine& engine, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  std::string tag = "Untagged";
  bool compareTag(std::string_view t) const { return tag == t; }
  int layer = 0;  // 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates this object; components below it that become
  // live or stop being live get onEnable / onDisable.
  void setActive(bool on);
  bool destroyed() const { return destroyed_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  ObjectRef ref() { return ObjectRef(this); }
  Handle handle() const { return handle_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  Object* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t childCount() const { return children_.size(); }
  // Descendant by slash-separated names ("Gun/Muzzle"); nullptr if absent.
  Object* find(std::string_view path) const;
  // Re-parents; keeps the world pose when keepWorld. nullptr makes a root.
  void setParent(Object* parent, bool keepWorld = true);
  // Slash-separated names from the root, for messages.
  std::string path() const;

  // Change stamps, from one clock, so systems that mirror a subtree (the UI
  // layout) ask "did anything change since T" without walking it.
  // shapeStamp(): this object's own shape last changed: it was activated or
  // deactivated, re-parented, gained or lost a child, or a component was
  // added, removed, enabled or disabled.
  uint64_t shapeStamp() const { return shapeStamp_; }
  // The latest change anywhere in this subtree: a shape change or a
  // markChanged() of a component whose fields another system mirrors.
  uint64_t subtreeStamp() const { return subtreeStamp_; }
  // Stamps a change of this object's mirrored fields into its subtree stamp
  // and its parents'; returns the stamp.
  uint64_t markChanged();
  // Whether moving, turning or scaling this object's transform counts as a
  // change of its mirrored fields (the UI draws an image's roll).
  void setStampsMoves(bool on) { stampsMoves_ = on; }
  bool stampsMoves() const { return stampsMoves_; }
  // The clock's reading now: no earlier change has a later stamp.
  static uint64_t stampNow();
  // When any object was last re-parented (the UI re-orders its canvases).
  static uint64_t reparentStamp();

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args);  // defined in type_info.h
  Component* addComponent(const TypeInfo& type);
  template <class T> T* getComponent() const;
  template <class T> std::vector<T*> getComponents() const;
  // This object first, then descendants depth first.
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its parents.
  template <class T> T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that has
  // it; returns how many were called.
  int call(std::string_view op, const Value& arg = {});

  // Delivers a physics contact to every live component of this object.
  void sendTriggerEnter(Collider& other);
  void sendTriggerStay(Collider& other);
  void sendTriggerExit(Collider& other);
  void sendCollisionEnter(const Collision& c);
  void sendVisibility(bool visible);

 private:
  friend class Engine;
  friend class Component;
  void attachComponent(std::unique_ptr<Component> c, const TypeInfo& type);
  void updateActiveInHierarchy(bool parentActive);
  // A shape change of this object, and of its parent, whose children (or
  // what of them takes part) changed.
  void markShapeChanged();
  template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Engine& engine_;
  std::string name_;
  Transform transform_;
  Handle handle_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the engine adopts the object
  bool destroyed_ = false;
  bool keepOnLoad_ = false;
  int sceneId_ = 0;
  size_t index_ = 0;  // place in the engine's object list
  uint64_t shapeStamp_ = 0, subtreeStamp_ = 0;
  bool stampsMoves_ = false;
};

template <class T> const TypeInfo& typeOf();

namespace detail {
// `c` as a T, or nullptr. A final component type is known by its
// description alone, which is cheaper than a dynamic_cast (the UI looks up
// its rects, images and texts on every node every frame).
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_final_v<T>) return &c->type() == &typeOf<T>() ? static_cast<T*>(c) : nullptr;
  else return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Object* ch : children_) {
    ch->collectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace fo
