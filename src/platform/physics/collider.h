#pragma once
// Colliders: the shapes that casts hit, triggers sense and rigid bodies are
// made of. A collider follows its object's world transform. One on an object
// under a RigidBody (the object itself or a descendant, up to the next
// RigidBody) is part of that body; any other is static, and static colliders
// may still be moved by code: the physics step picks up the new pose.
// Disabling a collider, or deactivating its object, takes it out of casts and
// contacts at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace fo {

class PhysicsSystem;
class RigidBody;
namespace physics_detail {
struct Body;
}

// What a collider is made of, in its object's local space before scale.
struct ShapeDesc {
  enum Kind { Box, Sphere, Capsule, Heightfield, Mesh } kind = Box;
  Vec3 size{1, 1, 1};   // box: full extents, metres
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: end to end, including the caps
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
  // Heightfield: sample grid (index = z * resolution + x) spanning sizeX x
  // sizeZ centred on the object. Mesh: triangles.
  const std::vector<float>* heights = nullptr;
  int resolution = 0;
  float sizeX = 0, sizeZ = 0;
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};  // offset from the object's origin, local units
  // NavArea as int (0 ignore, 1 walkable, 2 obstacle); -1 picks by kind:
  // terrain walkable, other static colliders obstacles, triggers and rigid
  // body parts ignored.
  int navArea = -1;
  // What it is made of, for the marks a shot leaves ("Wood", "Metal",
  // "Stone", "Ground"); empty: the object's tag decides.
  std::string surface;

  static void describe(TypeBuilder<Collider>& t);
  ~Collider() override;

  virtual ShapeDesc shape() const = 0;
  // Empty when the data makes a usable shape; otherwise why not (logged once
  // with the object's path, and the collider stays out of the world).
  virtual const char* invalidReason() const = 0;
  // Bumped by a collider whose data changed in a way the world must rebuild.
  virtual uint32_t revision() const { return 0; }

  // The RigidBody this collider is part of, or nullptr for a static one.
  RigidBody* attachedRigidBody() const;
  NavArea effectiveNavArea() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* world_ = nullptr;       // set while the world knows it
  physics_detail::Body* body_ = nullptr; // the world's entry holding its shape
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // full extents, local units, each > 0
  static void describe(TypeBuilder<BoxCollider>& t);
  ShapeDesc shape() const override;
  const char* invalidReason() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units, > 0
  static void describe(TypeBuilder<SphereCollider>& t);
  ShapeDesc shape() const override;
  const char* invalidReason() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // > 0
  float height = 2;     // end to end including the caps; below 2 * radius it is a sphere
  int direction = 1;    // axis: 0 x, 1 y, 2 z
  static void describe(TypeBuilder<CapsuleCollider>& t);
  ShapeDesc shape() const override;
  const char* invalidReason() const override;
};

// A static triangle mesh. Not allowed as part of a rigid body (it is left out
// with a warning there).
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;  // local space
  std::vector<int> indices;    // three per triangle
  static void describe(TypeBuilder<MeshCollider>& t);
  ShapeDesc shape() const override;
  const char* invalidReason() const override;
  // Call after changing vertices or indices of a live collider.
  void meshChanged() { ++revision_; }
  uint32_t revision() const override { return revision_; }

 private:
  uint32_t revision_ = 0;
};

// A need (needs.h) of a trigger volume on the object: something enters it.
Need needTrigger(std::string what);

}  // namespace fo
