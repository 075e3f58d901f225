// Ray and sphere casts. The filters run in the broadphase (a body whose
// colliders share no layer with the mask is never tested) and again per
// compound part, since a soldier's parts sit on different layers.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world_internals.h"

namespace fo {

using namespace physics_detail;

namespace {

// Bullet sweeps get slow with length (a 100 m sphere sweep costs about 25
// times ten 10 m ones), so long sweeps go in pieces.
constexpr float kSweepPiece = 10;
// Bullet's ray walks every box the whole ray passes, even past the hit it
// has, so a long sight ray through a crowd costs as many boxes as soldiers
// stand along it. Rays go in pieces that double from this length and stop
// at the first piece with a hit: the same closest hit, for the boxes near it.
constexpr float kFirstRayPiece = 8;
// Bullet's convex cast reports hits a little outside a part's box (a ray
// grazing its edge), so the box is widened by this much before it turns a
// part away: the walk finds the same hits as Bullet's own.
constexpr float kPartSlack = 0.1f;
constexpr float kGrazing = 0.02f;  // cosine of the angle between motion and surface

// True when `o` is `root` or below it.
bool under(const Object& o, const Object* root) {
  if (!root) return false;
  for (const Object* p = &o; p; p = p->parent())
    if (p == root) return true;
  return false;
}

bool hittable(const Collider* c, uint32_t mask, const Object* ignore) {
  return castable(c, mask) && !under(c->object(), ignore);
}

bool proxyCastable(const btBroadphaseProxy* proxy, uint32_t mask, const Object* ignore = nullptr,
                   bool fixedOnly = false) {
  if (fixedOnly && proxy->m_collisionFilterGroup != kStaticGroup) return false;
  const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!b || b->trigger || (b->layerBits & mask) == 0) return false;
  // A body's colliders all sit under its owner, so an ignored owner is
  // skipped here rather than part by part after Bullet's narrow test (a
  // soldier's own hit shapes round its eye and feet cost most of its rays).
  const Object* owner = b->owner.get();
  return !ignore || !owner || !under(*owner, ignore);
}

int partOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  uint32_t mask;
  const Object* ignore;
  bool fixedOnly;
  Collider* collider = nullptr;
  RayFilter(const btVector3& from, const btVector3& to, uint32_t m, const Object* ig, bool fixed)
      : ClosestRayResultCallback(from, to), mask(m), ignore(ig), fixedOnly(fixed) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxyCastable(proxy, mask, ignore, fixedOnly);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = bodyOf(r.m_collisionObject)->colliderAt(partOf(r.m_localShapeInfo));
    if (!hittable(c, mask, ignore)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

// Bullet's ray hands the parts of a compound without a tree (a rig of a
// few parts) to the narrow test one and all, each a costly convex cast. This
// walk tests each such part's box against the ray first, and skips parts the
// filter would drop, so a ray past a soldier costs a few box tests.
struct RayWalk : btBroadphaseRayCallback {
  btCollisionWorld& world;
  btTransform from, to;
  RayFilter& result;

  RayWalk(btCollisionWorld& w, const btVector3& a, const btVector3& b, RayFilter& r)
      : world(w), from(btMatrix3x3::getIdentity(), a), to(btMatrix3x3::getIdentity(), b), result(r) {
    const btVector3 dir = (b - a).normalized();
    for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
    m_lambda_max = dir.dot(b - a);
  }

  // Hands part `i`'s hits on with its index, as Bullet's own compound test does.
  struct PartHits : btCollisionWorld::RayResultCallback {
    RayFilter& user;
    int part;
    PartHits(RayFilter& u, int i) : user(u), part(i) {
      m_closestHitFraction = u.m_closestHitFraction;
      m_flags = u.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* p) const override { return user.needsCollision(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      btCollisionWorld::LocalShapeInfo info{-1, part};
      if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
      const btScalar f = user.addSingleResult(r, normalInWorld);
      m_closestHitFraction = user.m_closestHitFraction;
      return f;
    }
  };

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == 0) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE && straightDownOn(*object)) return true;
    const auto* rig = shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
    if (!rig || rig->getDynamicAabbTree()) {
      btCollisionWorld::rayTestSingle(from, to, object, shape, object->getWorldTransform(), result);
      return true;
    }
    const Body* body = bodyOf(object);
    for (int i = 0; i < rig->getNumChildShapes(); ++i) {
      if (!body || !hittable(body->colliderAt(i), result.mask, result.ignore)) continue;
      const btCollisionShape* part = rig->getChildShape(i);
      const btTransform pose = object->getWorldTransform() * rig->getChildTransform(i);
      btVector3 lo, hi, normal;
      part->getAabb(pose, lo, hi);
      lo -= btVector3(kPartSlack, kPartSlack, kPartSlack);
      hi += btVector3(kPartSlack, kPartSlack, kPartSlack);
      btScalar at = result.m_closestHitFraction;
      if (!btRayAabb(from.getOrigin(), to.getOrigin(), lo, hi, at, normal)) continue;
      const btCollisionObjectWrapper wrap(nullptr, part, object, pose, -1, i);
      PartHits hits(result, i);
      btCollisionWorld::rayTestSingleInternal(from, to, &wrap, hits);
    }
    return true;
  }

  // True when the ray drops straight down through the terrain `object` and
  // its triangles have been tested.
  bool straightDownOn(const btCollisionObject& object);
  // True when the ray has been tested against the terrain `object`, the one
  // thing it can meet: straight down through it, or left out by the filter.
  bool onTerrainAlone(const btCollisionObject& object) {
    auto* proxy = const_cast<btCollisionObject&>(object).getBroadphaseHandle();
    return !result.needsCollision(proxy) || straightDownOn(object);
  }
};

// A terrain triangle's hit handed on as Bullet's own heightfield ray hands it.
struct TerrainHits : btTriangleRaycastCallback {
  RayFilter& user;
  const btCollisionObject* object;
  TerrainHits(const btVector3& a, const btVector3& b, RayFilter& u, const btCollisionObject* o)
      : btTriangleRaycastCallback(a, b, u.m_flags), user(u), object(o) {
    m_hitFraction = u.m_closestHitFraction;
  }
  btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int triangle) override {
    btCollisionWorld::LocalShapeInfo info{part, triangle};
    btCollisionWorld::LocalRayResult r(object, &info, object->getWorldTransform().getBasis() * normalLocal, fraction);
    return user.addSingleResult(r, true);
  }
};

bool RayWalk::straightDownOn(const btCollisionObject& object) {
  const btTransform toLocal = object.getWorldTransform().inverse();
  const btVector3 a = toLocal * from.getOrigin(), b = toLocal * to.getOrigin();
  if (a.x() != b.x() || a.z() != b.z()) return false;
  // A ray straight down the terrain's own up axis can only meet the two
  // triangles of the cell it drops through (and its neighbours' when it
  // drops along an edge): those are tested alone, with Bullet's own
  // triangle test and corners, instead of walking the ray through the
  // terrain's blocks.
  const auto& field = *static_cast<const btHeightfieldTerrainShape*>(object.getCollisionShape());
  const std::vector<float>& heights = bodyOf(&object)->shapes[0].heights;
  const int cells = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size())))) - 1;
  const btVector3& scale = field.getLocalScaling();
  const btScalar gx = a.x() / scale.x() + cells * btScalar(0.5), gz = a.z() / scale.z() + cells * btScalar(0.5);
  constexpr btScalar kEdge = 1e-3f;  // of a cell: Bullet's triangle test takes hits this close outside
  // Bullet's walk finds nothing on the far rim itself, nor beside the terrain.
  if (!(gx >= 0 && gx < cells && gz >= 0 && gz < cells)) return true;
  const int x0 = std::max(0, static_cast<int>(std::floor(gx - kEdge)));
  const int x1 = std::min(cells - 1, static_cast<int>(std::floor(gx + kEdge)));
  const int z0 = std::max(0, static_cast<int>(std::floor(gz - kEdge)));
  const int z1 = std::min(cells - 1, static_cast<int>(std::floor(gz + kEdge)));
  TerrainHits hits(a, b, result, &object);
  btVector3 corner[3];
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // The cell's split, as the heightfield makes it.
      field.getVertex(x, z, corner[0]);
      field.getVertex(x, z + 1, corner[1]);
      field.getVertex(x + 1, z, corner[2]);
      hits.processTriangle(corner, 2 * x, z);
      field.getVertex(x + 1, z, corner[0]);
      field.getVertex(x, z + 1, corner[1]);
      field.getVertex(x + 1, z + 1, corner[2]);
      hits.processTriangle(corner, 2 * x + 1, z);
    }
  return true;
}

// Hands `walk` the bodies whose boxes the ray enters, nearest box first, and
// none whose box it enters only past the closest hit so far: Bullet's own
// walk hands every box the whole ray passes, so a sight ray that meets a
// wall a metre out still tests everything behind it. Boxes are entered up
// to the part slack beyond the hit, for the hits Bullet reports a little
// outside them.
void walkNearestFirst(btDbvtBroadphase& broadphase, RayWalk& walk) {
  struct Entry {
    const btDbvtNode* node;
    btScalar enter;
  };
  thread_local std::vector<Entry> stack;
  stack.clear();
  const btVector3 origin = walk.from.getOrigin();
  const btScalar length = walk.m_lambda_max;
  const auto reach = [&] {
    return std::min(length, walk.result.m_closestHitFraction * length + btScalar(kPartSlack));
  };
  // The distance at which the ray enters `node`'s box, or a negative one when it misses it.
  const auto enter = [&](const btDbvtNode* node, btScalar far) {
    const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
    btScalar t = 0;
    if (!btRayAabb2(origin, walk.m_rayDirectionInverse, walk.m_signs, bounds, t, 0, far)) return btScalar(-1);
    return std::max(t, btScalar(0));  // from inside the box it is entered at once
  };
  const auto push = [&](const btDbvtNode* a, const btDbvtNode* b, btScalar far) {
    btScalar ta = a ? enter(a, far) : -1, tb = b ? enter(b, far) : -1;
    if (ta >= 0 && tb >= 0 && tb < ta) {
      std::swap(a, b);
      std::swap(ta, tb);
    }
    // The nearer goes on last, to come off first.
    if (tb >= 0) stack.push_back({b, tb});
    if (ta >= 0) stack.push_back({a, ta});
  };
  push(broadphase.m_sets[0].m_root, broadphase.m_sets[1].m_root, reach());
  while (!stack.empty()) {
    const Entry e = stack.back();
    stack.pop_back();
    const btScalar far = reach();
    if (e.enter > far) continue;
    if (e.node->isinternal()) {
      push(e.node->childs[0], e.node->childs[1], far);
    } else if (!walk.process(static_cast<const btBroadphaseProxy*>(e.node->data))) {
      return;
    }
  }
}

// Marks the cells of the terrain that something fixed stands over, from the
// boxes Bullet keeps for them.
void mapGround(World& w) {
  GroundMap& m = w.groundMap;
  m = GroundMap{};
  m.revision = w.fixedRevision;
  std::vector<const btCollisionObject*> fixed;
  int terrains = 0;
  for (const auto& bp : w.bodies) {
    const Body& b = *bp;
    if (!b.inWorld || b.trigger || !b.object) continue;
    const btBroadphaseProxy* p = b.object->getBroadphaseHandle();
    if (!p || p->m_collisionFilterGroup != kStaticGroup) continue;
    if (b.object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
      m.terrain = b.object.get();
      ++terrains;
    } else {
      fixed.push_back(b.object.get());
    }
  }
  if (terrains != 1) {
    m.terrain = nullptr;  // no terrain, or terrains that may overlap: every ray walks
    return;
  }
  const btBroadphaseProxy* field = m.terrain->getBroadphaseHandle();
  m.x0 = field->m_aabbMin.x();
  m.z0 = field->m_aabbMin.z();
  m.nx = static_cast<int>(std::ceil((field->m_aabbMax.x() - m.x0) / GroundMap::kCell)) + 1;
  m.nz = static_cast<int>(std::ceil((field->m_aabbMax.z() - m.z0) / GroundMap::kCell)) + 1;
  m.covered.assign(static_cast<size_t>(m.nx) * static_cast<size_t>(m.nz), 0);
  const auto cell = [](float v, float from, int n) {
    return std::clamp(static_cast<int>(std::floor((v - from) / GroundMap::kCell)), 0, n - 1);
  };
  for (const btCollisionObject* o : fixed) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    const int xa = cell(p->m_aabbMin.x(), m.x0, m.nx), xb = cell(p->m_aabbMax.x(), m.x0, m.nx);
    const int za = cell(p->m_aabbMin.z(), m.z0, m.nz), zb = cell(p->m_aabbMax.z(), m.z0, m.nz);
    for (int z = za; z <= zb; ++z)
      for (int x = xa; x <= xb; ++x) m.covered[static_cast<size_t>(z) * static_cast<size_t>(m.nx) + x] = 1;
  }
}

// The terrain when a ray straight down through `at` can meet nothing else
// that never moves, else nullptr.
const btCollisionObject* terrainAlone(World& w, const btVector3& at) {
  if (w.groundMap.revision != w.fixedRevision) mapGround(w);
  const GroundMap& m = w.groundMap;
  return m.terrain && m.clear(at.x(), at.z()) ? m.terrain : nullptr;
}

struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
  uint32_t mask;
  const Object* ignore;
  Collider* collider = nullptr;
  SweepFilter(const btVector3& from, const btVector3& to, uint32_t m, const Object* ig)
      : ClosestConvexResultCallback(from, to), mask(m), ignore(ig) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyCastable(proxy, mask, ignore); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    Collider* c = bodyOf(r.m_hitCollisionObject)->colliderAt(partOf(r.m_localShapeInfo));
    if (!hittable(c, mask, ignore)) return m_closestHitFraction;
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces the shape leaves or grazes (sliding along a wall it touches)
    // do not stop it.
    if (n.dot((m_convexToWorld - m_convexFromWorld).normalized()) > -kGrazing) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

// The deepest overlap of a probe shape.
struct OverlapFilter : btCollisionWorld::ContactResultCallback {
  uint32_t mask;
  const btCollisionObject* probe;
  const Object* ignore;
  Collider* collider = nullptr;
  bool movingOnly = false;  // skip colliders that have never moved
  float depth = 0;
  btVector3 push{0, 0, 0};  // moves the probe out of `collider`
  OverlapFilter(uint32_t m, const btCollisionObject* p, const Object* ig) : mask(m), probe(p), ignore(ig) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (movingOnly && proxy->m_collisionFilterGroup == kStaticGroup) return false;
    return proxyCastable(proxy, mask, ignore);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    const float d = cp.getDistance();
    if (d > 0 || (collider && -d <= depth)) return 0;
    const bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    Collider* c = bodyOf(other)->colliderAt(probeIsA ? indexB : indexA);
    if (!hittable(c, mask, ignore)) return 0;
    collider = c;
    depth = -d;
    // Bullet's normal points from B to A.
    push = (probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
    return 0;
  }
};

// A convex shape swept from origin along unit `dir`, in pieces.
bool sweepPieces(btDiscreteDynamicsWorld& world, const btConvexShape& shape, Vec3 origin, Vec3 dir, float length,
                 uint32_t mask, const Object* ignore, Collider*& collider, btVector3& point, btVector3& normal,
                 float& distance) {
  const btQuaternion still = btQuaternion::getIdentity();
  for (float done = 0; done < length; done += kSweepPiece) {
    const float piece = std::min(kSweepPiece, length - done);
    const btVector3 from = toBt(origin + dir * done), to = toBt(origin + dir * (done + piece));
    SweepFilter sweep(from, to, mask, ignore);
    world.convexSweepTest(&shape, btTransform(still, from), btTransform(still, to), sweep);
    if (sweep.hasHit() && sweep.collider) {
      collider = sweep.collider;
      point = sweep.m_hitPointWorld;
      normal = sweep.m_hitNormalWorld;
      distance = done + sweep.m_closestHitFraction * piece;
      return true;
    }
  }
  return false;
}

btCapsuleShape uprightCapsule(float radius, float height) {
  return btCapsuleShape(radius, std::max(0.0f, height - 2 * radius));
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The unit direction and usable length of a cast; false when it cannot hit.
bool castLine(Vec3 origin, Vec3 direction, float maxDistance, Vec3& unit, float& length) {
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) return false;
  unit = direction / len;
  length = std::min(maxDistance, physics::kMaxCastDistance);
  return true;
}

void fill(RayHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) {
  hit.collider = c;
  hit.object = &c->object();
  hit.transform = &c->object().transform();
  hit.rigidbody = c->attachedRigidBody();
  hit.point = point;
  const float n = glm::length(normal);
  hit.normal = n > 0 ? normal / n : Vec3{0, 1, 0};
  hit.distance = distance;
}

}  // namespace

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, uint32_t mask,
                            const Object* ignore) {
  Vec3 dir;
  float length;
  if (!castLine(origin, direction, maxDistance, dir, length)) return false;
  return castPieces(origin, dir, length, mask, ignore, false, hit);
}

bool PhysicsSystem::groundRay(Vec3 origin, float length, RayHit& hit, uint32_t mask, const Object* ignore) {
  Vec3 dir;
  if (!castLine(origin, {0, -1, 0}, length, dir, length)) return false;
  return castPieces(origin, dir, length, mask, ignore, true, hit);
}

bool PhysicsSystem::castPieces(Vec3 origin, Vec3 dir, float length, uint32_t mask, const Object* ignore,
                               bool fixedOnly, RayHit& hit) {
  flush();
  float piece = kFirstRayPiece;
  for (float done = 0; done < length; done += piece, piece *= 2) {
    const float part = std::min(piece, length - done);
    const btVector3 from = toBt(origin + dir * done), to = toBt(origin + dir * (done + part));
    RayFilter ray(from, to, mask, ignore, fixedOnly);
    RayWalk walk(world_->dynamics, from, to, ray);
    const btCollisionObject* terrain = fixedOnly ? terrainAlone(*world_, from) : nullptr;
    if (!terrain || !walk.onTerrainAlone(*terrain)) walkNearestFirst(world_->broadphase, walk);
    if (!ray.hasHit() || !ray.collider) continue;
    fill(hit, ray.collider, toVec(ray.m_hitPointWorld), toVec(ray.m_hitNormalWorld),
         done + ray.m_closestHitFraction * part);
    return true;
  }
  return false;
}

bool PhysicsSystem::raycast(RayMemo& memo, Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance,
                            uint32_t mask, const Object* ignore) {
  flush();
  World& w = *world_;
  Vec3 dir;
  float length;
  const bool same = memo.world_ == this && memo.serial_ >= w.placedFrom && memo.serial_ <= w.placedSerial() && origin == memo.origin_ &&
                    direction == memo.direction_ && maxDistance == memo.maxDistance_ && mask == memo.mask_ &&
                    ignore == memo.ignore_ && castLine(origin, direction, maxDistance, dir, length);
  if (same && memoHolds(memo, dir, length)) {
    memo.serial_ = w.placedSerial();
    ++memo.reuses_;
    if (memo.hasHit_) hit = memo.hit_;
    return memo.hasHit_;
  }
  RayHit fresh;
  memo.hasHit_ = raycast(origin, direction, fresh, maxDistance, mask, ignore);
  memo.world_ = this;
  memo.origin_ = origin;
  memo.direction_ = direction;
  memo.maxDistance_ = maxDistance;
  memo.mask_ = mask;
  memo.ignore_ = ignore;
  memo.hit_ = fresh;
  memo.collider_ = memo.hasHit_ ? fresh.collider : nullptr;
  memo.body_ = memo.hasHit_ ? fresh.collider->body_ : nullptr;
  memo.serial_ = w.placedSerial();
  if (memo.hasHit_) hit = fresh;
  return memo.hasHit_;
}

bool PhysicsSystem::memoHolds(const RayMemo& memo, Vec3 dir, float length) const {
  const World& w = *world_;
  if (memo.hasHit_) {
    const Collider* c = memo.collider_.get();
    if (!c || c->body_ != memo.body_) return false;  // the hit went, or went into another body
  }
  // Only what has been put on the ray up to its hit can change the answer;
  // boxes are widened by the slack Bullet's hits can lie outside them.
  const float reach = memo.hasHit_ ? std::min(length, memo.hit_.distance + kPartSlack) : length;
  const btVector3 from = toBt(memo.origin_), slack(kPartSlack, kPartSlack, kPartSlack);
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0;
  }
  for (size_t i = memo.serial_ - w.placedFrom; i < w.placed.size(); ++i) {
    const World::Placed& p = w.placed[i];
    if (memo.hasHit_ && p.body == memo.body_) return false;
    const btVector3 box[2] = {p.lo - slack, p.hi + slack};
    btScalar enter = 0;
    if (btRayAabb2(from, inverse, signs, box, enter, 0, reach)) return false;
  }
  return true;
}

bool PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction, RayHit& hit, float maxDistance,
                               uint32_t mask) {
  Vec3 dir;
  float length;
  if (!castLine(origin, direction, maxDistance, dir, length) || !(radius > 0) || !std::isfinite(radius)) return false;
  flush();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(origin)));
  OverlapFilter overlap(mask, &probe, nullptr);
  world_->dynamics.contactTest(&probe, overlap);
  if (overlap.collider) {
    fill(hit, overlap.collider, origin, -dir, 0);
    return true;
  }
  Collider* c = nullptr;
  btVector3 point, normal;
  float distance = 0;
  if (!sweepPieces(world_->dynamics, sphere, origin, dir, length, mask, nullptr, c, point, normal, distance)) return false;
  fill(hit, c, toVec(point), toVec(normal), distance);
  return true;
}

bool PhysicsSystem::capsuleCast(Vec3 center, float radius, float height, Vec3 direction, RayHit& hit,
                                float maxDistance, uint32_t mask, const Object* ignore) {
  Vec3 dir;
  float length;
  if (!castLine(center, direction, maxDistance, dir, length) || !(radius > 0) || !std::isfinite(height)) return false;
  flush();
  const btCapsuleShape capsule = uprightCapsule(radius, height);
  Collider* c = nullptr;
  btVector3 point, normal;
  float distance = 0;
  if (!sweepPieces(world_->dynamics, capsule, center, dir, length, mask, ignore, c, point, normal, distance)) return false;
  fill(hit, c, toVec(point), toVec(normal), distance);
  return true;
}

Vec3 PhysicsSystem::capsulePushOut(Vec3 center, float radius, float height, uint32_t mask, const Object* ignore,
                                   bool movingOnly) {
  if (!finite(center) || !(radius > 0) || !std::isfinite(height)) return {0, 0, 0};
  flush();
  btCapsuleShape capsule = uprightCapsule(radius, height);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapFilter overlap(mask, &probe, ignore);
  overlap.movingOnly = movingOnly;
  world_->dynamics.contactTest(&probe, overlap);
  return overlap.collider ? toVec(overlap.push) : Vec3{0, 0, 0};
}

namespace physics {

bool raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, uint32_t mask) {
  Engine* e = Engine::current();
  PhysicsSystem* w = e ? PhysicsSystem::of(*e) : nullptr;
  return w && w->raycast(origin, direction, hit, maxDistance, mask);
}

bool sphereCast(Vec3 origin, float radius, Vec3 direction, RayHit& hit, float maxDistance, uint32_t mask) {
  Engine* e = Engine::current();
  PhysicsSystem* w = e ? PhysicsSystem::of(*e) : nullptr;
  return w && w->sphereCast(origin, radius, direction, hit, maxDistance, mask);
}

}  // namespace physics
}  // namespace fo
