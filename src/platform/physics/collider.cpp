/*
 * Describes each collider's form as a ShapeDesc and tells the physics world when a collider comes
 * or goes. Enabling looks up the engine's PhysicsSystem, while disabling and destruction go
 * through the stored world_ pointer. The concrete classes copy their fields into the descriptor
 * unchecked, so shape() is only meaningful once invalidReason() has returned null. Body membership
 * is not cached: it is found by walking up the parents on each call, and the navigation area
 * depends on it.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace fo {

namespace {
// NaN fails either test, but infinity is above 0, so the finite check is needed to reject it.
bool positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

void Collider::describe(TypeBuilder<Collider>& t) {
  t.name("Collider").field("isTrigger", &Collider::isTrigger).field("center", &Collider::center)
      .field("navArea", &Collider::navArea).field("surface", &Collider::surface);
}

Collider::~Collider() {
  // The derived part is already destroyed here, so nothing reached from this call may use shape()
  // or invalidReason() on this collider.
  if (world_) world_->colliderDisabled(*this);
}

void Collider::onEnable() {
  if (PhysicsSystem* w = PhysicsSystem::of(engine())) w->colliderEnabled(*this);
}

void Collider::onDisable() {
  if (world_) world_->colliderDisabled(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  // The nearest active body wins, starting with the collider's own object. A disabled RigidBody is
  // passed over and the search goes on to its ancestors.
  for (const Object* o = &object(); o; o = o->parent())
    if (RigidBody* b = o->getComponent<RigidBody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

NavArea Collider::effectiveNavArea() const {
  // Any other value, such as -1 or 7, falls through to the automatic choice.
  if (navArea >= 0 && navArea <= 2) return static_cast<NavArea>(navArea);
  if (isTrigger || attachedRigidBody()) return NavArea::Ignore;
  return shape().kind == ShapeDesc::Heightfield ? NavArea::Walkable : NavArea::Obstacle;
}

// ------------------------------------------------------------------ shapes

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.name("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
}
ShapeDesc BoxCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Box;
  d.size = size;
  return d;
}
const char* BoxCollider::invalidReason() const {
  return positive(size.x) && positive(size.y) && positive(size.z) ? nullptr : "box size must be above 0 on every axis";
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.name("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
}
ShapeDesc SphereCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Sphere;
  d.radius = radius;
  return d;
}
const char* SphereCollider::invalidReason() const {
  return positive(radius) ? nullptr : "sphere radius must be above 0";
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.name("CapsuleCollider").base<Collider>().field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height).field("direction", &CapsuleCollider::direction);
}
ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Capsule;
  d.radius = radius;
  d.height = height;
  d.axis = direction;
  return d;
}
const char* CapsuleCollider::invalidReason() const {
  if (!positive(radius)) return "capsule radius must be above 0";
  // A height of 0 passes, as does one below twice the radius, such as 0.6 with radius 0.5.
  if (!std::isfinite(height) || height < 0) return "capsule height must be 0 or more";
  if (direction < 0 || direction > 2) return "capsule direction must be 0 (x), 1 (y) or 2 (z)";
  return nullptr;
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  t.name("MeshCollider").base<Collider>().field("vertices", &MeshCollider::vertices)
      .field("indices", &MeshCollider::indices);
}
ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Mesh;
  // Borrowed, not copied: the descriptor must not outlive this collider, and edits to the vectors
  // show through it.
  d.vertices = &vertices;
  d.indices = &indices;
  return d;
}
const char* MeshCollider::invalidReason() const {
  if (indices.empty() || indices.size() % 3 != 0) return "mesh needs three indices per triangle";
  // With 4 vertices only 0 to 3 pass, and an empty vertex list fails on the first index.
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return "mesh index out of range";
  for (Vec3 v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "mesh vertex is not a number";
  return nullptr;
}

Need needTrigger(std::string what) {
  Need n = need<Collider>(std::move(what));
  // The cast is unchecked, so this must only be called with a Collider.
  n.lacking = [](const Component& c) {
    return static_cast<const Collider&>(c).isTrigger ? std::string() : "its collider is not a trigger";
  };
  return n;
}

}  // namespace fo
