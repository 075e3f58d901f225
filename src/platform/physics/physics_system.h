#pragma once
// The physics world of one Engine: Bullet behind our colliders and bodies.
//
// Make one after the Engine and destroy it before (a member declared after
// the engine does both): `PhysicsSystem physics(engine);`. It adopts the
// colliders that already exist and hooks itself into the engine's fixed
// steps. Each step: pending colliders and bodies join, static and kinematic
// poses are read from their objects, the world steps by exactly the engine's
// fixed step, simulated bodies write their poses back, then trigger and
// collision contacts are delivered.
//
// Casts see the poses of the last step (or of the last syncTransforms()).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/ray_hit.h"

namespace fo {

class Collider;
class RigidBody;
class Joint;
namespace physics_detail {
struct World;
struct Body;
}

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine, int order = 0);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The world of `engine`, or nullptr when it has none.
  static PhysicsSystem* of(const Engine& engine);
  Engine& engine() const { return engine_; }

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Closest non-trigger hit within maxDistance on the layers of `mask`,
  // skipping colliders on `ignore` and below it. False (and `hit` untouched)
  // on a miss, a zero direction or a NaN input.
  bool raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = physics::kInfinity,
               uint32_t mask = physics::kDefaultMask, const Object* ignore = nullptr);
  // A ray straight down from `origin` that meets only what never moves
  // (the terrain, rocks, walls, ramps; not bodies, nor colliders that have
  // been moved), as the crowd stands on it. Where only the terrain is under
  // it, the terrain's own triangles answer without a walk of the world.
  bool groundRay(Vec3 origin, float length, RayHit& hit, uint32_t mask = physics::kDefaultMask,
                 const Object* ignore = nullptr);
  // The same cast, answered from `memo` while its answer still holds.
  bool raycast(RayMemo& memo, Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = physics::kInfinity,
               uint32_t mask = physics::kDefaultMask, const Object* ignore = nullptr);
  // A sphere of `radius` swept along `direction`. A collider the sphere
  // already overlaps at the origin is reported at distance 0, with the point
  // at the origin and the normal facing back along the direction.
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, RayHit& hit,
                  float maxDistance = physics::kInfinity, uint32_t mask = physics::kDefaultMask);

  // A capsule (centre, radius, end-to-end height, upright) swept along
  // `direction`, skipping colliders on `ignore` and below it. Surfaces the
  // capsule is leaving or already overlaps at the start are not hit.
  bool capsuleCast(Vec3 center, float radius, float height, Vec3 direction, RayHit& hit, float maxDistance,
                   uint32_t mask = physics::kDefaultMask, const Object* ignore = nullptr);
  // The shortest move that takes an upright capsule out of its deepest
  // overlap with a non-trigger collider; zero when it overlaps nothing.
  // `movingOnly` looks only at bodies and colliders that have moved since
  // they joined: all that can move into a capsule standing still.
  Vec3 capsulePushOut(Vec3 center, float radius, float height, uint32_t mask = physics::kDefaultMask,
                      const Object* ignore = nullptr, bool movingOnly = false);

  // Reads every static and kinematic pose from its object now (the step
  // does it itself; call this to cast against poses moved since).
  void syncTransforms();
  // One step of `dt` seconds; the engine calls it through onFixedStep.
  void step(float dt);
  void onFixedStep(float dt) override { step(dt); }

  // Running totals of the pose sync's work, for tests and benchmarks:
  // bodies looked at (only those that may have moved), owner poses read
  // because their transform (or a parent) changed, poses handed to Bullet,
  // and rig parts whose pose in their body was composed again.
  struct PoseCounts {
    uint64_t visited = 0, read = 0, handed = 0, partsComposed = 0;
  };
  const PoseCounts& poseCounts() const { return poseCounts_; }

  // --- Internal: used by the components.
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void bodyEnabled(RigidBody& b);
  void bodyDisabled(RigidBody& b);
  void jointChanged(Joint& j, bool live);
  // Lets colliders and bodies that joined or left since the last step take
  // effect now (casts and the step do it themselves).
  void flush();
  // Brings `b` into the world with its current settings now.
  void prepare(RigidBody& b);

 private:
  using Body = physics_detail::Body;
  void removeFromBody(Collider& c);
  void rehomeSubtree(Object& root);
  void destroyBody(Body& b);
  void attach(Collider& c);
  void rebuild(Body& b);
  void addToWorld(Body& b);
  // True when a setting changed since it was last handed to Bullet.
  bool applyBodySettings(Body& b);
  void follow(Body& b);
  void syncPoses(bool now);
  void visit(Body& b, bool now);
  void sleepStill(Body& b);
  bool revised(const Body& b) const;
  // A ray in pieces; `fixedOnly` meets only what never moves.
  bool castPieces(Vec3 origin, Vec3 dir, float length, uint32_t mask, const Object* ignore, bool fixedOnly,
                  RayHit& hit);
  // True when nothing has been put on `memo`'s ray (unit `dir`, `length`
  // long) or moved its hit since its answer was last known good.
  bool memoHolds(const RayMemo& memo, Vec3 dir, float length) const;
  bool updateChildPoses(Body& b, const Object& owner);
  void writeBackSimulated();
  void dispatchContacts();
  void endContactsOf(Collider& c);
  void dropJointsOf(Body& b);
  void buildPendingJoints();

  Engine& engine_;
  std::unique_ptr<physics_detail::World> world_;
  PoseCounts poseCounts_;
};

namespace physics {
// The cast functions on the current engine's world; false when there is none.
bool raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kInfinity,
             uint32_t mask = kDefaultMask);
bool sphereCast(Vec3 origin, float radius, Vec3 direction, RayHit& hit,
                float maxDistance = kInfinity, uint32_t mask = kDefaultMask);
}  // namespace physics

}  // namespace fo
