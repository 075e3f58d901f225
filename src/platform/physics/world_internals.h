#pragma once
// Private to the physics module: the Bullet objects behind the components.
// Nothing outside src/platform/physics includes this header.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <list>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray_hit.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace fo::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A Bullet shape with whatever data it points into.
struct Shape {
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> heights;                    // heightfield samples
  std::unique_ptr<btTriangleMesh> mesh;          // mesh triangles
  std::unique_ptr<btTriangleInfoMap> edges;      // heightfield: its triangles' neighbours, read by contacts
  Vec3 offset{0, 0, 0};                          // heightfield: its origin sits mid-height
};

// The RigidBody fields as last handed to Bullet, to notice game code's changes.
struct BodySettings {
  bool kinematic = false;
  float mass = 0, drag = 0, angularDrag = 0;
  bool gravity = false;
  int constraints = 0;
  bool valid = false;
  friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct Body;

// Bullet hands a simulated body's motion state its pose after each step in
// which the body was awake, and only then: the write-back visits those.
struct BodyMotion final : btDefaultMotionState {
  BodyMotion(const btTransform& pose, Body& body, std::vector<Body*>& awake)
      : btDefaultMotionState(pose), body(body), awake(awake) {}
  void setWorldTransform(const btTransform& pose) override;
  // A kinematic body's pose from its object, for Bullet to take in the step.
  void follow(const btTransform& pose) { m_graphicsWorldTrans = pose; }
  Body& body;
  std::vector<Body*>& awake;
};

// One Bullet collision object: a single static or trigger collider, or a
// RigidBody's compound of colliders.
struct Body {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a RigidBody
  std::unique_ptr<BodyMotion> motion;
  std::unique_ptr<btCompoundShape> compound;  // the RigidBody's, or a single offset collider's
  std::vector<Shape> shapes;
  std::vector<Ref<Collider>> colliders;  // compound child index -> collider
  std::vector<uint32_t> revisions;       // the colliders' revisions when built
  bool revisable = false;                // holds a mesh or terrain, whose data can change in place
  Ref<RigidBody> rigidBody;              // empty for a single collider
  ObjectRef owner;                       // the object whose pose drives the body
  Ref<RigidBody> triggerBody;            // a trigger's RigidBody, whose parts it ignores
  uint32_t layerBits = 0;                // layers of its colliders, OR-ed
  bool trigger = false;
  // A single collider whose object has moved since it joined: it sits in the
  // moving group, which the triggers that never move test every step.
  bool moved = false;
  // A trigger that has never moved: the colliders that never move and that
  // it overlaps, found once and kept while none of them comes or goes.
  std::vector<Ref<Collider>> stillOverlaps;
  bool stillOverlapsValid = false;
  // A trigger's broadphase pairs: the proxies whose boxes have met its box
  // and not yet parted (TriggerPairCache keeps them).
  std::vector<btBroadphaseProxy*> nearby;
  bool inWorld = false;
  bool dirty = true;                     // colliders joined or left: rebuild the shape
  int depth = 0;                         // of the owner in the hierarchy
  Vec3 builtScale{1, 1, 1};
  // The owner's pose and each compound part's pose in the body's space as
  // last handed to Bullet: a pose that has not changed is not handed again.
  Vec3 lastPosition{std::nanf(""), 0, 0};
  Quat lastRotation{1, 0, 0, 0};
  std::vector<std::pair<Vec3, Quat>> partPoses;
  // Each part's object, looked at by the sync without going through its
  // collider; a part whose collider goes has the body rebuilt first.
  std::vector<const Object*> partObjects;
  // The owner's world stamp when its pose was last read (or written back
  // from the simulation), and the transform clock when the parts' poses
  // were: a body whose owner, parents and parts have not changed since is
  // passed over without composing a pose.
  static constexpr uint64_t kNeverRead = ~uint64_t{0};
  uint64_t ownerStamp = kNeverRead;
  uint64_t partsReadAt = 0;
  Vec3 singleOffset{0, 0, 0};            // a single collider's shape offset from its object
  BodySettings applied;
  // The watch tags of the transforms it follows: its object's, and for a
  // compound its parts' and those between them and its object.
  std::vector<uint32_t> following;
  const Transform* ownerTransform = nullptr;  // of those, its object's
  RigidBody* settings = nullptr;  // the RigidBody, whose fields are compared each sync (it outlives the body)
  bool partsListed = true;    // a part, or what lies between it and the object, changed
  bool queued = false;        // to be visited by the next pose sync
  bool reported = false;      // simulated and awake in the step just taken
  bool moverAwake = false;    // kinematic or moved, woken because it moved

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  bool kinematicInBullet() const { return rigidBody && object && object->isKinematicObject(); }
  // The collider of a hit; `part` is Bullet's child index for a compound.
  Collider* colliderAt(int part) const {
    if (colliders.size() == 1) return colliders[0].get();
    return part >= 0 && static_cast<size_t>(part) < colliders.size() ? colliders[part].get() : nullptr;
  }
};

// Which cells of the terrain have something that never moves standing over
// them (a rock, a wall, a ramp): elsewhere a ray straight down through what
// never moves meets the terrain alone.
struct GroundMap {
  static constexpr float kCell = 2;               // metres
  uint64_t revision = ~uint64_t{0};               // of the fixed colliders it was made from
  const btCollisionObject* terrain = nullptr;     // the level's one terrain; none, no map
  float x0 = 0, z0 = 0;
  int nx = 0, nz = 0;
  std::vector<uint8_t> covered;                   // nx * nz cells, z-major
  bool clear(float x, float z) const {
    const float fx = std::floor((x - x0) / kCell), fz = std::floor((z - z0) / kCell);
    if (!(fx >= 0 && fx < static_cast<float>(nx) && fz >= 0 && fz < static_cast<float>(nz))) return false;
    return !covered[static_cast<size_t>(fz) * static_cast<size_t>(nx) + static_cast<size_t>(fx)];
  }
};

struct ColliderPair {
  Ref<Collider> a, b;  // for triggers: a is the trigger
  Handle ha, hb;
  bool operator<(const ColliderPair& o) const {
    return std::tie(ha.index, ha.generation, hb.index, hb.generation) <
           std::tie(o.ha.index, o.ha.generation, o.hb.index, o.hb.generation);
  }
  bool operator==(const ColliderPair& o) const { return ha == o.ha && hb == o.hb; }
};

// Pairs kept sorted and unique, so a step's pairs are looked up in the last
// step's by halving; the storage is reused from step to step.
using PairList = std::vector<ColliderPair>;
inline bool holds(const PairList& sorted, const ColliderPair& p) {
  return std::binary_search(sorted.begin(), sorted.end(), p);
}

// A contact to tell after the step.
struct ContactEvent {
  enum Kind { Enter, Stay, Exit, Collide } kind;
  ColliderPair pair;
  Collision collision;  // for Collide: as seen by pair.a
};

struct JointEntry {
  Ref<Joint> joint;
  std::unique_ptr<btTypedConstraint> constraint;
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair
// algorithms, 4.4 MB made up front; a level touches far fewer at once, and
// past the pool Bullet takes them from the heap, so smaller pools change
// nothing but the resident memory.
// The transforms the bodies follow, each listing itself when it changes, so
// the pose sync visits only the bodies of those that moved.
struct PoseWatch final : TransformWatcher {
  std::vector<Transform*> transforms;       // by tag - 1; nullptr: a free tag
  std::vector<std::vector<Body*>> bodies;   // by tag - 1: the bodies following it
  std::vector<uint32_t> freeTags;

  PoseWatch() = default;
  PoseWatch(const PoseWatch&) = delete;
  PoseWatch& operator=(const PoseWatch&) = delete;
  ~PoseWatch() {
    for (Transform* t : transforms)
      if (t) t->watch(nullptr, 0);
  }
  const std::vector<Body*>& bodiesOf(const Transform& t) const { return bodies[t.watchTag() - 1]; }
  void follow(Transform& t, Body& b) {
    uint32_t tag = t.watchTag();
    if (!tag) {
      if (freeTags.empty()) {
        transforms.push_back(nullptr);
        bodies.emplace_back();
        tag = static_cast<uint32_t>(transforms.size());
      } else {
        tag = freeTags.back();
        freeTags.pop_back();
      }
      transforms[tag - 1] = &t;
      t.watch(this, tag);
    }
    std::vector<Body*>& list = bodies[tag - 1];
    if (std::find(list.begin(), list.end(), &b) != list.end()) return;
    list.push_back(&b);
    b.following.push_back(tag);
  }
  void unfollowAll(Body& b) {
    for (uint32_t tag : b.following) {
      std::vector<Body*>& list = bodies[tag - 1];
      std::erase(list, &b);
      if (list.empty()) release(tag);
    }
    b.following.clear();
  }
  void transformGone(Transform& t) override {
    const uint32_t tag = t.watchTag();
    for (Body* b : bodies[tag - 1]) std::erase(b->following, tag);
    bodies[tag - 1].clear();
    release(tag);
  }

 private:
  void release(uint32_t tag) {
    transforms[tag - 1]->watch(nullptr, 0);
    transforms[tag - 1] = nullptr;
    freeTags.push_back(tag);
  }
};

inline btDefaultCollisionConstructionInfo pooledForALevel() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

// The broadphase's pair cache, with the triggers' pairs kept apart: a pair
// with a trigger goes to the trigger's `nearby` list, for the contact pass to
// narrow-test, and never into Bullet's own pairs, so the step dispatches and
// orders exactly the pairs it would without triggers. A proxy going away
// leaves every list it is on.
class TriggerPairCache : public btHashedOverlappingPairCache {
 public:
  explicit TriggerPairCache(const std::vector<Body*>& triggers) : triggers_(triggers) {}
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  const std::vector<Body*>& triggers_;
};

// Bullet makes no contacts between two objects that both sleep, and a
// trigger always sleeps (its pass re-bounds it): a crate gone to sleep inside
// a volume would seem to have left it. A trigger's tests are made whatever
// sleeps; the step never meets a trigger (TriggerPairCache).
struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return !a->hasContactResponse() || !b->hasContactResponse() || btCollisionDispatcher::needsCollision(a, b);
  }
};

struct World {
  btDefaultCollisionConfiguration config{pooledForALevel()};
  Dispatcher dispatcher{&config};
  TriggerPairCache pairs{triggers};
  btDbvtBroadphase broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  // Parents before children (by depth, in joining order among equals); the
  // first `orderedBodies` are in that order, the rest joined since the last flush.
  std::vector<std::unique_ptr<Body>> bodies;
  size_t orderedBodies = 0;
  std::vector<Body*> triggers;  // the trigger bodies among them, for the contact pass
  std::vector<Ref<Collider>> pendingColliders;  // to join (or re-join) at the next flush
  bool structureDirty = false;
  std::list<JointEntry> joints;             // stable addresses for jointsToBuild
  std::vector<JointEntry*> jointsToBuild;   // new, dropped or still waiting for their bodies
  bool jointsMayBuild = false;              // a joint came or a body joined or changed kind
  bool staticsChanged = true;             // a collider that never moved came or went
  PairList triggerPairs;    // trigger overlaps of the last step
  PairList collisionPairs;  // touching pairs of the last step
  // The contact pass's working storage, kept for the next step's.
  PairList sensed, touching;
  std::vector<std::pair<ColliderPair, int>> manifoldPairs;  // touching pair, manifold index
  std::vector<std::pair<int, size_t>> toldManifolds;        // manifold index, its manifoldPairs entry
  std::vector<ContactEvent> events;

  // The pose sync's bookkeeping: it visits the bodies queued since the last
  // one (their transforms moved, their settings changed, they were built),
  // compares the settings of the rigid bodies (plain fields game code sets)
  // and looks again at the bodies whose shape data can change in place.
  PoseWatch watch;
  std::vector<Body*> toSync, rigidBodies, revisables;
  std::vector<Body*> syncing;  // the queue being visited, kept for its storage
  uint64_t shapesSeen = 0;  // Object::stampNow() when the watched chains were last right
  // Kinematic bodies and moved colliders woken because they moved: one that
  // has not moved again by the next sync goes back to sleep, so Bullet
  // neither saves its kinematic state nor re-bounds it.
  std::vector<Body*> awakeMovers, stillMovers;
  // The simulated bodies Bullet reported awake in the step, and in the one before.
  std::vector<Body*> reported, lastAwake;
  void queueSync(Body& b) {
    if (b.queued) return;
    b.queued = true;
    toSync.push_back(&b);
  }
  void wake(Body& b) {
    if (b.rigidBody && !b.object->isActive()) wakeWhatRestsOn(b);
    b.object->activate(true);
    if (b.moverAwake) return;
    b.moverAwake = true;
    awakeMovers.push_back(&b);
  }
  // Bullet wakes a body resting on a kinematic one only while they touch:
  // one the kinematic body moves away from (a floor dropping) would be left
  // hanging, so what lies on it where it rested wakes with it.
  void wakeWhatRestsOn(const Body& b) {
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!o->isStaticOrKinematicObject()) o->activate();
        return true;
      }
    } waker;
    const btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 reach(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(proxy->m_aabbMin - reach, proxy->m_aabbMax + reach, waker);
  }
  // A body going away leaves every list that names it.
  void forget(Body& b) {
    watch.unfollowAll(b);
    for (auto* list : {&toSync, &rigidBodies, &revisables, &awakeMovers, &stillMovers, &reported, &lastAwake})
      std::erase(*list, &b);
  }

  uint64_t fixedRevision = 0;             // counts those comings and goings, for the ground map
  GroundMap groundMap;

  // Where bodies have been put since the step before last: each pose handed
  // to Bullet, each simulated body awake in a step, each body joining. A ray
  // that keeps its answer (RayMemo) looks here for what could change it;
  // nothing leaves a body's box but through one of these, and a body going
  // away changes no cast but the ones that hit it.
  struct Placed {
    const Body* body;
    btVector3 lo, hi;
  };
  std::vector<Placed> placed;
  uint64_t placedFrom = 0;    // the serial of placed[0]
  uint64_t placedAtStep = 0;  // the serial of the last step's first entry
  uint64_t placedSerial() const { return placedFrom + placed.size(); }
  void place(const Body& b, const btTransform& pose) {
    Placed p{&b, {}, {}};
    b.object->getCollisionShape()->getAabb(pose, p.lo, p.hi);
    placed.push_back(p);
  }
  // A step starts: entries from before the last one are dropped.
  void newPlacingStep() {
    placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(placedAtStep - placedFrom));
    placedFrom = placedAtStep;
    placedAtStep = placedSerial();
  }

  World() {
    dynamics.setGravity({0, -9.81f, 0});
    // Bullet re-bounds only what is awake: colliders that never moved sleep,
    // and whoever moves one (the pose sync, the trigger pass) re-bounds it.
    dynamics.setForceUpdateAllAabbs(false);
  }
};

// Bullet filter groups: triggers have an empty mask, so no cast or contact
// test finds them and Bullet's pairs never hold them; their broadphase
// pairs are kept apart (TriggerPairCache) and tested after each step.
// Single colliders that have moved (the player's capsule, a swinging door)
// join the kinematic group, which pairs like the static one: a trigger that
// never moves tests only against what can enter it each step; its overlaps
// with the terrain and props around it are found again only when one of
// those comes or goes.
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kKinematicMask = btBroadphaseProxy::AllFilter ^ (kStaticGroup | kKinematicGroup);
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

inline bool samePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

inline Body* bodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// Builds the Bullet shape of `c` for an object of world scale `scale`; false
// (with a warning naming the object) when the data makes no shape.
bool buildShape(const Collider& c, Vec3 scale, Shape& out);
// The world pose of an object without scale, as its transform keeps it;
// false (warned once with its path) when it is not a number. `scale`, when
// given, receives the object's lossy scale.
bool worldPose(const Object& o, Vec3& position, Quat& rotation, Vec3* scale = nullptr);
bool poseOf(const Object& o, btTransform& out, Vec3* scale = nullptr);
// A filtered cast callback's test of one collider.
bool castable(const Collider* c, uint32_t mask);

}  // namespace fo::physics_detail
