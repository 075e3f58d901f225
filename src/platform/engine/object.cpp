/*
 * Keeps the object tree, the components' live state and the change stamps in step. Re-parenting,
 * activation and attaching a component each stamp the object and its ancestors, then tell the
 * engine which components went live or stopped. Whether an object is live is cached in
 * activeInHierarchy_ and pushed down the tree. Contacts and named operations reach components
 * through the engine.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"

namespace fo {

// ---- Object

namespace {
// Starts at 0 and is raised before use, so the first change gets stamp 1 and 0 means never
// changed.
uint64_t gStampClock = 0;
uint64_t gReparentStamp = 0;
}  // namespace

uint64_t Object::stampNow() { return gStampClock; }
uint64_t Object::reparentStamp() { return gReparentStamp; }

uint64_t Object::markChanged() {
  const uint64_t stamp = ++gStampClock;
  for (Object* o = this; o; o = o->parent_) o->subtreeStamp_ = stamp;
  return stamp;
}

void Object::markShapeChanged() {
  shapeStamp_ = markChanged();
  // Only the direct parent's shape changes with it; ancestors further up get the subtree stamp
  // alone.
  if (parent_) parent_->shapeStamp_ = shapeStamp_;
}

Object::Object(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {
  handle_ = objectSlots().acquire(this);
}

Object::~Object() {
  components_.clear();  // components may still look at their object while going
  // Released after the components, so references to this object still resolve while their
  // destructors run.
  objectSlots().release(handle_);
}

ObjectRef::ObjectRef(Object* o) : h_(o ? o->handle() : Handle{}) {}

// An empty path gives this object. Empty parts and "." are skipped, so "/Gun//Muzzle" finds the
// same as "Gun/Muzzle"; ".." above a root ends in nullptr. Among children of one name the first
// not destroyed wins.
Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    const Object* next = nullptr;
    for (Object* c : at->children_)
      if (c->name_ == part && !c->destroyed_) {
        next = c;
        break;
      }
    at = next;
  }
  return const_cast<Object*>(at);
}

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose is read before the links change, because it depends on the old parent.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  // Stamped twice: here while the old parent is still linked, and again after the switch, so both
  // chains of ancestors see the change.
  markShapeChanged();
  if (parent_) std::erase(parent_->children_, this);
  else std::erase(engine_.roots_, this);
  parent_ = parent;
  markShapeChanged();
  gReparentStamp = shapeStamp_;
  if (parent_) parent_->children_.push_back(this);
  else engine_.roots_.push_back(this);
  transform_.parentChanged();
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
    // World scale is divided by the parent's: 6 under a parent of 2 becomes 3 locally. The floor
    // avoids dividing by a zero scale.
    transform_.setLocalScale(scale / glm::max(ps, Vec3(1e-6f)));
  }
  // Done last, so components that go live or stop do so with the new parent and pose in place. A
  // root counts as having an active parent.
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  markShapeChanged();
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::updateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  if (now != activeInHierarchy_) {
    // Set before the engine is told, so code run from there already reads the new state.
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) engine_.componentBecameLive(c);
      else engine_.componentStoppedLive(c);
    }
  }
  // Children are visited even if this object did not change; each compares for itself. The member
  // is passed rather than now, so they follow any change made meanwhile.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(activeInHierarchy_);
}

Component* Object::addComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto c = type.create();
  Component* raw = c.get();
  attachComponent(std::move(c), type);
  return raw;
}

void Object::attachComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
  // The links back to object and type must be set before the component can go live. On an inactive
  // object it waits for updateActiveInHierarchy.
  c->object_ = this;
  c->type_ = &type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  markShapeChanged();
  if (activeInHierarchy_) engine_.componentBecameLive(ref);
}

int Object::call(std::string_view op, const Value& arg) {
  int called = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // There is no live check here: components of an inactive object are called too. Only calls for
    // which invokeOp returns true are counted.
    if (!c.destroyed_ && c.type().findOp(op) && engine_.invokeOp(c, op, arg, "operation")) ++called;
  }
  return called;
}

namespace {
template <class Fn>
void sendToLive(Object& o, Engine& e, Callback cb, Fn&& fn) {
  // An object on its way out hears onDisable and onDestroy only: its
  // children, or the rest of an unloading scene, may already be gone.
  if (o.destroyed()) return;
  // The index and the size re-read each turn let a callback add components without breaking the
  // loop. The live test is also made per turn, so a component disabled by an earlier callback is
  // passed over.
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (c.isActiveAndEnabled() && c.overrides(cb)) e.guard(c, callbackName(cb), [&] { fn(c); });
  }
}
}  // namespace

void Object::sendTriggerEnter(Collider& other) {
  sendToLive(*this, engine_, Callback::TriggerEnter, [&](Component& c) { c.onTriggerEnter(other); });
}
void Object::sendTriggerStay(Collider& other) {
  sendToLive(*this, engine_, Callback::TriggerStay, [&](Component& c) { c.onTriggerStay(other); });
}
void Object::sendTriggerExit(Collider& other) {
  sendToLive(*this, engine_, Callback::TriggerExit, [&](Component& c) { c.onTriggerExit(other); });
}
void Object::sendCollisionEnter(const Collision& col) {
  sendToLive(*this, engine_, Callback::CollisionEnter, [&](Component& c) { c.onCollisionEnter(col); });
}
void Object::sendVisibility(bool visible) {
  sendToLive(*this, engine_, visible ? Callback::BecameVisible : Callback::BecameInvisible,
             [&](Component& c) { visible ? c.onBecameVisible() : c.onBecameInvisible(); });
}

}  // namespace fo
