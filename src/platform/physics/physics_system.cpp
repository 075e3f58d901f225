#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/world_internals.h"

namespace fo {

using namespace physics_detail;

namespace {

std::vector<std::pair<const Engine*, PhysicsSystem*>>& registry() {
  static std::vector<std::pair<const Engine*, PhysicsSystem*>> r;
  return r;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace

bool physics_detail::worldPose(const Object& o, Vec3& position, Quat& rotation, Vec3* scale) {
  const Transform& t = o.transform();
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  if (scale) *scale = t.lossyScale();
  if (!finite(p) || !finite(q)) {
    const std::string path = o.path();
    log::writeOnce("physics.nan." + path, log::Level::Warning,
                   log::concat("physics: ", path, ": position or rotation is not a number; its colliders keep their last pose"));
    return false;
  }
  position = p;
  rotation = glm::normalize(q);
  return true;
}

bool physics_detail::poseOf(const Object& o, btTransform& out, Vec3* scale) {
  Vec3 p;
  Quat q;
  if (!worldPose(o, p, q, scale)) return false;
  out.setOrigin(toBt(p));
  out.setRotation(toBt(q));
  return true;
}

namespace {

const btCollisionShape* shapeOf(const Body& b) { return b.object->getCollisionShape(); }

int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// A part's pose in its body's space: its local poses composed up to the
// body's object, whose own (built) scale applies below it.
std::pair<Vec3, Quat> partPose(const Body& b, const Object& owner, const Object& part) {
  Vec3 p{0, 0, 0};
  Quat q{1, 0, 0, 0};
  for (const Object* o = &part; o && o != &owner; o = o->parent()) {
    const Transform& t = o->transform();
    p = t.localPosition() + t.localRotation() * (t.localScale() * p);
    q = t.localRotation() * q;
  }
  return {p * b.builtScale, q};
}

// True when a transform between a part and its body's object has changed
// since the clock read `since`: only then can the part's pose in the body's
// space differ from the one kept.
bool partChangedSince(const Object& owner, const Object& part, uint64_t since) {
  for (const Object* o = &part; o && o != &owner; o = o->parent())
    if (o->transform().localStamp() > since) return true;
  return false;
}

btTransform partTransform(const std::pair<Vec3, Quat>& pose, Vec3 offset) {
  const btTransform t(toBt(glm::normalize(pose.second)), toBt(pose.first));
  return t * btTransform(btQuaternion::getIdentity(), toBt(offset));
}

// True when the body's owner has moved since its pose was last handed to
// Bullet; `pose` is its pose now. An owner whose transform and parents have
// not changed since the last look is not read at all (nor `scale` set).
bool ownerMoved(Body& b, const Object& owner, btTransform& pose, PhysicsSystem::PoseCounts& counts,
                Vec3* scale = nullptr) {
  const uint64_t stamp = owner.transform().worldStamp();
  if (stamp == b.ownerStamp) return false;
  b.ownerStamp = stamp;
  ++counts.read;
  Vec3 p;
  Quat q;
  if (!worldPose(owner, p, q, scale)) return false;
  if (p == b.lastPosition && q == b.lastRotation) return false;
  b.lastPosition = p;
  b.lastRotation = q;
  pose.setOrigin(toBt(p));
  pose.setRotation(toBt(q));
  return true;
}

// Bullet calls this for contacts with a body flagged CF_CUSTOM_MATERIAL_CALLBACK
// (terrain): a contact at an edge between two triangles of the same surface
// takes the surface's normal, not one along the ground.
bool adjustTerrainContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                          const btCollisionObjectWrapper* w1, int part1, int index1) {
  auto terrain = [](const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
  };
  if (terrain(w1)) btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (terrain(w0)) btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return true;
}

}  // namespace

void physics_detail::BodyMotion::setWorldTransform(const btTransform& pose) {
  btDefaultMotionState::setWorldTransform(pose);
  if (body.reported) return;
  body.reported = true;
  awake.push_back(&body);
}

PhysicsSystem::PhysicsSystem(Engine& engine, int order) : engine_(engine), world_(std::make_unique<World>()) {
  registry().emplace_back(&engine, this);
  gContactAddedCallback = adjustTerrainContact;
  engine.addSystem(this, order);
  // Objects made before the world join it now.
  for (RigidBody* b : engine.findComponents<RigidBody>())
    if (b->isActiveAndEnabled()) bodyEnabled(*b);
  for (Collider* c : engine.findComponents<Collider>())
    if (c->isActiveAndEnabled()) colliderEnabled(*c);
  for (Joint* j : engine.findComponents<Joint>())
    if (j->isActiveAndEnabled()) jointChanged(*j, true);
}

PhysicsSystem::~PhysicsSystem() {
  engine_.removeSystem(this);
  std::erase_if(registry(), [this](const auto& e) { return e.second == this; });
  World& w = *world_;
  for (JointEntry& j : w.joints) {
    if (j.constraint) w.dynamics.removeConstraint(j.constraint.get());
    if (Joint* jc = j.joint.get()) jc->world_ = nullptr;
  }
  w.joints.clear();
  for (auto& b : w.bodies)
    if (b->inWorld) w.dynamics.removeCollisionObject(b->object.get());
  // Every component that knows this world forgets it, including colliders
  // left out for bad data, so none reaches back once it is gone.
  for (Collider* c : engine_.findComponents<Collider>(true))
    if (c->world_ == this) c->world_ = nullptr, c->body_ = nullptr;
  for (RigidBody* rb : engine_.findComponents<RigidBody>(true))
    if (rb->world_ == this) rb->world_ = nullptr, rb->body_ = nullptr;
}

PhysicsSystem* PhysicsSystem::of(const Engine& engine) {
  for (const auto& [e, s] : registry())
    if (e == &engine) return s;
  return nullptr;
}

Vec3 PhysicsSystem::gravity() const { return toVec(world_->dynamics.getGravity()); }

void PhysicsSystem::setGravity(Vec3 g) {
  world_->dynamics.setGravity(toBt(g));
  // A body added since the last step has no Bullet body yet; it takes the
  // world's gravity when it is built.
  for (auto& b : world_->bodies)
    if (RigidBody* rb = b->rigidBody.get(); rb && rb->useGravity && b->rigid()) b->rigid()->setGravity(toBt(g));
}

// ---------------------------------------------------------------- joining

void PhysicsSystem::colliderEnabled(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  world_->pendingColliders.emplace_back(&c);
  world_->structureDirty = true;
}

void PhysicsSystem::colliderDisabled(Collider& c) {
  if (c.world_ != this) return;
  removeFromBody(c);
  c.world_ = nullptr;
  endContactsOf(c);
}

void PhysicsSystem::removeFromBody(Collider& c) {
  Body* b = c.body_;
  c.body_ = nullptr;
  if (!b) return;
  if (!b->rigidBody && b->colliders.size() == 1) {
    destroyBody(*b);
    return;
  }
  for (auto& r : b->colliders)
    if (r.get() == &c) r.reset();
  b->dirty = true;
  world_->structureDirty = true;
}

void PhysicsSystem::rehomeSubtree(Object& root) {
  // Colliders below a body that came or went belong elsewhere now.
  for (Collider* c : root.getComponentsInChildren<Collider>()) {
    if (c->world_ != this) continue;
    removeFromBody(*c);
    world_->pendingColliders.emplace_back(c);
  }
  world_->structureDirty = true;
}

void PhysicsSystem::bodyEnabled(RigidBody& rb) {
  if (rb.world_) return;
  auto body = std::make_unique<Body>();
  body->rigidBody = &rb;
  body->owner = &rb.object();
  body->depth = depthOf(rb.object());
  rb.world_ = this;
  rb.body_ = body.get();
  body->settings = &rb;
  world_->rigidBodies.push_back(body.get());
  world_->bodies.push_back(std::move(body));
  rehomeSubtree(rb.object());
}

void PhysicsSystem::bodyDisabled(RigidBody& rb) {
  if (rb.world_ != this) return;
  Body* b = rb.body_;
  rb.world_ = nullptr;
  rb.body_ = nullptr;
  if (!b) return;
  for (auto& c : b->colliders)
    if (Collider* cc = c.get(); cc && cc->body_ == b) {
      cc->body_ = nullptr;
      world_->pendingColliders.emplace_back(cc);
    }
  b->colliders.clear();
  destroyBody(*b);
  if (!rb.object().destroyed()) rehomeSubtree(rb.object());
  world_->structureDirty = true;
}

void PhysicsSystem::destroyBody(Body& b) {
  World& w = *world_;
  if (b.rigidBody || b.object) dropJointsOf(b);
  if (b.inWorld) w.dynamics.removeCollisionObject(b.object.get());
  b.inWorld = false;
  if (!b.rigidBody && !b.trigger && !b.moved) {
    w.staticsChanged = true;
    ++w.fixedRevision;
  }
  if (b.trigger) std::erase(w.triggers, &b);
  w.forget(b);
  const auto at = std::find_if(w.bodies.begin(), w.bodies.end(), [&b](const auto& p) { return p.get() == &b; });
  if (at == w.bodies.end()) return;
  if (static_cast<size_t>(at - w.bodies.begin()) < w.orderedBodies) --w.orderedBodies;
  w.bodies.erase(at);  // deletes b
}

void PhysicsSystem::flush() {
  World& w = *world_;
  if (!w.structureDirty) return;
  w.structureDirty = false;
  std::vector<Ref<Collider>> pending;
  pending.swap(w.pendingColliders);
  for (auto& r : pending) {
    Collider* c = r.get();
    if (c && c->world_ == this && !c->body_ && c->isActiveAndEnabled()) attach(*c);
  }
  // A rebuild may drop its own body (nothing usable left), so collect first.
  std::vector<Body*> dirty;
  for (auto& b : w.bodies)
    if (b->dirty) dirty.push_back(b.get());
  for (Body* b : dirty) rebuild(*b);
  // Only the bodies that joined since the last flush need a place: sorted
  // among themselves and merged in after their equals, as a stable sort of
  // the whole list would put them.
  auto byDepth = [](const auto& a, const auto& b) { return a->depth < b->depth; };
  const auto joined = w.bodies.begin() + static_cast<std::ptrdiff_t>(w.orderedBodies);
  std::stable_sort(joined, w.bodies.end(), byDepth);
  std::inplace_merge(w.bodies.begin(), joined, w.bodies.end(), byDepth);
  w.orderedBodies = w.bodies.size();
  buildPendingJoints();
}

void PhysicsSystem::attach(Collider& c) {
  RigidBody* rb = c.attachedRigidBody();
  if (!c.isTrigger && rb && rb->body_ && rb->world_ == this) {
    const auto kind = c.shape().kind;
    if (kind == ShapeDesc::Mesh || kind == ShapeDesc::Heightfield) {
      const std::string path = c.object().path();
      log::writeOnce("physics.dynamicmesh." + path, log::Level::Warning,
                     log::concat("physics: ", path, ": mesh and terrain colliders cannot be part of a rigid body; left out"));
      return;
    }
    rb->body_->colliders.emplace_back(&c);
    rb->body_->dirty = true;
    c.body_ = rb->body_;
    return;
  }
  auto body = std::make_unique<Body>();
  body->colliders.emplace_back(&c);
  body->owner = &c.object();
  body->trigger = c.isTrigger;
  body->triggerBody = c.isTrigger ? rb : nullptr;
  body->depth = depthOf(c.object());
  c.body_ = body.get();
  if (body->trigger) world_->triggers.push_back(body.get());
  world_->bodies.push_back(std::move(body));
}

void PhysicsSystem::rebuild(Body& b) {
  World& w = *world_;
  b.dirty = false;
  Object* owner = b.owner.get();
  if (!owner) return;
  if (b.inWorld) w.dynamics.removeCollisionObject(b.object.get());
  b.inWorld = false;
  std::erase_if(b.colliders, [&b](const Ref<Collider>& r) { return !r || r->body_ != &b; });
  b.shapes.clear();
  b.revisions.clear();
  b.revisable = false;
  b.partPoses.clear();
  b.partObjects.clear();
  b.lastPosition = Vec3{std::nanf(""), 0, 0};
  b.ownerStamp = Body::kNeverRead;
  b.layerBits = 0;
  w.watch.unfollowAll(b);

  btTransform ownerPose = btTransform::getIdentity();
  poseOf(*owner, ownerPose, &b.builtScale);
  const bool compound = static_cast<bool>(b.rigidBody);
  // A rig has a handful of parts that move every frame: a tree over them
  // costs more to keep up than it saves.
  constexpr int kTreeFrom = 16;  // parts
  const int parts = static_cast<int>(b.colliders.size());
  if (compound) b.compound = std::make_unique<btCompoundShape>(parts >= kTreeFrom, parts);
  std::vector<Ref<Collider>> kept;
  for (auto& r : b.colliders) {
    Collider& c = *r;
    Shape s;
    if (!buildShape(c, c.object().transform().lossyScale(), s)) {
      c.body_ = nullptr;  // stays known to the world, out of casts until re-enabled
      continue;
    }
    b.layerBits |= physics::layerBit(c.object().layer);
    b.revisions.push_back(c.revision());
    b.revisable = b.revisable || dynamic_cast<const MeshCollider*>(&c) || dynamic_cast<const TerrainCollider*>(&c);
    if (compound) {
      b.partObjects.push_back(&c.object());
      b.partPoses.push_back(partPose(b, *owner, c.object()));
      b.compound->addChildShape(partTransform(b.partPoses.back(), s.offset), s.shape.get());
    }
    b.shapes.push_back(std::move(s));
    kept.push_back(r);
  }
  b.partsReadAt = Transform::now();
  b.colliders.swap(kept);
  if (!compound && b.shapes.empty()) {
    destroyBody(b);
    return;
  }
  if (b.revisable && std::find(w.revisables.begin(), w.revisables.end(), &b) == w.revisables.end())
    w.revisables.push_back(&b);
  if (!b.trigger) follow(b);
  btCollisionShape* shape = compound ? static_cast<btCollisionShape*>(b.compound.get()) : b.shapes[0].shape.get();

  if (compound) {
    if (!b.object) {
      b.motion = std::make_unique<BodyMotion>(ownerPose, b, w.reported);
      btRigidBody::btRigidBodyConstructionInfo info(1, b.motion.get(), shape);
      b.object = std::make_unique<btRigidBody>(info);
      b.rigid()->setWorldTransform(ownerPose);
    } else {
      b.object->setCollisionShape(shape);
    }
    b.applied = {};
  } else {
    if (!b.object) b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(shape);
    b.singleOffset = b.shapes[0].offset;
    b.object->setWorldTransform(ownerPose * btTransform(btQuaternion::getIdentity(), toBt(b.singleOffset)));
    b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
                                (b.shapes[0].edges ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0));
  }
  b.object->setUserPointer(&b);
  addToWorld(b);
  // Its first pose goes to Bullet at the next sync, as a moved one would.
  if (!b.trigger) w.queueSync(b);
}

void PhysicsSystem::follow(Body& b) {
  // The body's object, and each part with what lies between it and the
  // body's object: a change to any of them can move the body or a part.
  World& w = *world_;
  Object* owner = b.owner.get();
  if (!owner) return;
  w.watch.follow(owner->transform(), b);
  b.ownerTransform = &owner->transform();
  for (const Object* part : b.partObjects)
    for (const Object* o = part; o && o != owner; o = o->parent())
      w.watch.follow(const_cast<Object*>(o)->transform(), b);
}


void PhysicsSystem::addToWorld(Body& b) {
  World& w = *world_;
  // A single collider sleeps (Bullet leaves its bounds alone each step);
  // one that moves is woken for the steps it moves in. A trigger sleeps
  // but for its own tests, and its pass re-bounds it.
  if (!b.rigidBody) b.object->forceActivationState(ISLAND_SLEEPING);
  if (!b.rigidBody && b.moved && !b.trigger) w.wake(b);
  if (!b.trigger) w.place(b, b.object->getWorldTransform());
  if (b.trigger) {
    w.dynamics.addCollisionObject(b.object.get(), kTriggerGroup, 0);
    b.stillOverlapsValid = false;
  } else if (!b.rigidBody && b.moved) {
    w.dynamics.addCollisionObject(b.object.get(), kKinematicGroup, kKinematicMask);
  } else if (!b.rigidBody) {
    w.dynamics.addCollisionObject(b.object.get(), kStaticGroup, btBroadphaseProxy::AllFilter ^ kStaticGroup);
    w.staticsChanged = true;
    ++w.fixedRevision;
  } else {
    applyBodySettings(b);
    return;  // applyBodySettings adds it with the groups its kind needs
  }
  b.inWorld = true;
}

bool PhysicsSystem::applyBodySettings(Body& b) {
  RigidBody* rb = b.settings;
  if (!rb || !b.object) return false;
  const BodySettings now{rb->isKinematic, rb->mass, rb->drag, rb->angularDrag, rb->useGravity, rb->constraints, true};
  if (b.applied == now && b.inWorld) return false;
  World& w = *world_;
  btRigidBody* body = b.rigid();
  // Bullet sorts bodies into broadphase groups when they are added, so a
  // change of kind goes through removal.
  if (b.inWorld) w.dynamics.removeRigidBody(body);
  // A constraint made while its bodies were kinematic does not hold them
  // once they are simulated (a ragdoll fell through the ground), so a change
  // of kind makes the body's joints again.
  // A joint waiting while both its bodies were kinematic is made now too.
  if (b.applied.valid && b.applied.kinematic != rb->isKinematic) {
    dropJointsOf(b);
    w.structureDirty = true;
  }
  w.jointsMayBuild = true;
  float mass = rb->mass;
  if (!(mass > 0) || !std::isfinite(mass)) {
    const std::string path = rb->object().path();
    log::writeOnce("physics.mass." + path, log::Level::Warning,
                   log::concat("physics: ", path, ": rigid body mass must be above 0; using 1"));
    mass = 1;
  }
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb->isKinematic) {
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(0, {0, 0, 0});
    // Awake for its first step; after that it sleeps whenever it stands still.
    body->forceActivationState(ACTIVE_TAG);
  } else {
    body->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (b.compound && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.01f);  // a point-ish mass
    body->setMassProps(mass, inertia);
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
    // Thin parts (a gun, a bone) would pass through the terrain's single
    // sheet of triangles in one step when falling fast: sweep them.
    btVector3 lo, hi;
    shapeOf(b)->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    const float thinnest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
    body->setCcdMotionThreshold(thinnest * 0.5f);
    body->setCcdSweptSphereRadius(thinnest * 0.8f);
  }
  body->updateInertiaTensor();
  body->setDamping(std::clamp(rb->drag, 0.0f, 1.0f), std::clamp(rb->angularDrag, 0.0f, 1.0f));
  const int c = rb->constraints;
  body->setLinearFactor({c & FreezePositionX ? 0.f : 1.f, c & FreezePositionY ? 0.f : 1.f, c & FreezePositionZ ? 0.f : 1.f});
  body->setAngularFactor({c & FreezeRotationX ? 0.f : 1.f, c & FreezeRotationY ? 0.f : 1.f, c & FreezeRotationZ ? 0.f : 1.f});
  // Bullet's factors only scale what comes next; a frozen axis also stops now.
  body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
  body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
  body->setFlags(rb->useGravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (rb->isKinematic)
    w.dynamics.addRigidBody(body, kKinematicGroup, kKinematicMask);
  else
    w.dynamics.addRigidBody(body, kDynamicGroup, btBroadphaseProxy::AllFilter);
  if (!rb->useGravity) body->setGravity({0, 0, 0});
  b.inWorld = true;
  b.applied = now;
  if (rb->isKinematic) w.wake(b);
  return true;
}

void PhysicsSystem::prepare(RigidBody& rb) {
  flush();
  if (rb.world_ == this && rb.body_) applyBodySettings(*rb.body_);
}

// ---------------------------------------------------------------- stepping

void PhysicsSystem::syncTransforms() {
  flush();
  syncPoses(true);
}

void PhysicsSystem::syncPoses(bool now) {
  // Only bodies that may have changed are visited: those whose object, a
  // parent or one of their parts moved (their transforms list themselves),
  // whose settings changed, that were just built, or whose shape data can
  // change in place. A visited body is read only when the transforms'
  // stamps say so, and handed to Bullet only when its pose differs.
  World& w = *world_;
  for (Body* b : w.rigidBodies)
    if (applyBodySettings(*b)) w.queueSync(*b);
  // A watched transform given a new parent may have joined or left a rig's
  // chain: the bodies it belongs to follow their chains anew.
  const bool reshaped = Object::stampNow() != w.shapesSeen;
  std::vector<Body*> rechain;
  for (Transform* t : w.watch.moved()) {
    const bool chainMayDiffer = reshaped && t->object().shapeStamp() > w.shapesSeen;
    for (Body* b : w.watch.bodiesOf(*t)) {
      w.queueSync(*b);
      if (t != b->ownerTransform) b->partsListed = true;
      if (chainMayDiffer && b->compound) rechain.push_back(b);
    }
  }
  w.watch.takeMoved();
  w.shapesSeen = Object::stampNow();
  for (Body* b : rechain) {
    w.watch.unfollowAll(*b);
    follow(*b);
  }
  for (Body* b : w.revisables) w.queueSync(*b);
  // What was woken for moving sleeps again unless it moves again now.
  w.stillMovers.swap(w.awakeMovers);
  for (Body* b : w.stillMovers) b->moverAwake = false;
  // Visiting can queue bodies for the next sync (a rebuilt one), so the queue
  // is taken whole; its storage comes back for the next step.
  std::vector<Body*> queue = std::move(w.syncing);
  queue.clear();
  queue.swap(w.toSync);
  poseCounts_.visited += queue.size();
  for (Body* b : queue) {
    b->queued = false;
    visit(*b, now);
  }
  w.syncing = std::move(queue);
  for (Body* b : w.stillMovers)
    if (!b->moverAwake) sleepStill(*b);
  w.stillMovers.clear();
}

void PhysicsSystem::visit(Body& b, bool now) {
  World& w = *world_;
  if (!b.inWorld || b.trigger) return;
  Object* owner = b.owner.get();
  if (!owner) return;
  if (RigidBody* rb = b.rigidBody.get()) {
    if (!rb->isKinematic) return;  // the simulation owns its pose
    const bool partsMoved = b.partsListed && updateChildPoses(b, *owner);
    b.partsListed = false;
    btTransform pose = b.object->getWorldTransform();
    if (!ownerMoved(b, *owner, pose, poseCounts_) && !partsMoved) return;
    ++poseCounts_.handed;
    w.place(b, pose);
    b.motion->follow(pose);
    w.wake(b);
    if (now) {
      b.object->setWorldTransform(pose);
      b.object->setInterpolationWorldTransform(pose);
      w.dynamics.updateSingleAabb(b.object.get());
    }
    return;
  }
  btTransform pose;
  Vec3 scale = b.builtScale;
  const bool moved = ownerMoved(b, *owner, pose, poseCounts_, &scale);
  if (scale != b.builtScale || revised(b)) {
    rebuild(b);
    return;
  }
  if (!moved) return;
  pose = pose * btTransform(btQuaternion::getIdentity(), toBt(b.singleOffset));
  if (samePose(pose, b.object->getWorldTransform())) return;
  ++poseCounts_.handed;
  w.place(b, pose);
  b.object->setWorldTransform(pose);
  if (!b.moved) {
    // First move: into the moving group, which still triggers test each step.
    b.moved = true;
    w.staticsChanged = true;
    ++w.fixedRevision;
    w.dynamics.removeCollisionObject(b.object.get());
    addToWorld(b);
    return;
  }
  w.wake(b);
  w.dynamics.updateSingleAabb(b.object.get());
}

void PhysicsSystem::sleepStill(Body& b) {
  // A kinematic body at rest has no velocity to push with, as Bullet would
  // have found in a step; asleep it still collides with what is awake.
  if (b.rigidBody) {
    if (!b.kinematicInBullet()) return;
    b.rigid()->setLinearVelocity({0, 0, 0});
    b.rigid()->setAngularVelocity({0, 0, 0});
  }
  b.object->forceActivationState(ISLAND_SLEEPING);
}

bool PhysicsSystem::revised(const Body& b) const {
  if (!b.revisable) return false;  // a box, sphere or capsule is rebuilt only when it comes or goes
  for (size_t i = 0; i < b.colliders.size(); ++i)
    if (const Collider* c = b.colliders[i].get(); c && c->revision() != b.revisions[i]) return true;
  return false;
}

bool PhysicsSystem::updateChildPoses(Body& b, const Object& owner) {
  // Animated parts of a kinematic rig move relative to its root.
  const uint64_t since = b.partsReadAt;
  b.partsReadAt = Transform::now();
  bool moved = false;
  for (size_t i = 0; i < b.partObjects.size(); ++i) {
    const Object& part = *b.partObjects[i];
    if (!partChangedSince(owner, part, since)) continue;
    ++poseCounts_.partsComposed;
    const std::pair<Vec3, Quat> pose = partPose(b, owner, part);
    if (pose == b.partPoses[i]) continue;
    b.partPoses[i] = pose;
    b.compound->updateChildTransform(static_cast<int>(i), partTransform(pose, b.shapes[i].offset), false);
    moved = true;
  }
  if (moved) b.compound->recalculateLocalAabb();
  return moved;
}

void PhysicsSystem::writeBackSimulated() {
  // Only the bodies Bullet reported awake in the step are written back; a
  // body going to sleep still moved in the step that put it to sleep.
  World& w = *world_;
  for (Body* b : w.lastAwake)
    if (!b->reported && b->inWorld && !b->kinematicInBullet()) w.place(*b, b->object->getWorldTransform());
  // Parents first, so a bone placed in the world is not moved again by its
  // parent afterwards.
  std::stable_sort(w.reported.begin(), w.reported.end(), [](const Body* a, const Body* b) { return a->depth < b->depth; });
  for (Body* b : w.reported) {
    b->reported = false;
    const btTransform& t = b->object->getWorldTransform();
    w.place(*b, t);
    Object* owner = b->owner.get();
    if (!owner) continue;
    Transform& own = owner->transform();
    own.setPosition(toVec(t.getOrigin()));
    own.setRotation(toQuat(t.getRotation()));
    // Bullet already has this pose: should the body turn kinematic, its
    // owner has not moved until something else moves it.
    b->ownerStamp = own.worldStamp();
    b->lastPosition = Vec3{std::nanf(""), 0, 0};
  }
  w.lastAwake.swap(w.reported);
  w.reported.clear();
}

void PhysicsSystem::step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  world_->newPlacingStep();
  flush();
  syncPoses(false);
  // A body that changed kind above makes its joints before this step, so a
  // ragdoll going limp is never simulated unjoined.
  flush();
  // No substeps: the engine's fixed step is the step, even a tiny one in slow motion.
  world_->dynamics.stepSimulation(dt, 0, dt);
  writeBackSimulated();
  dispatchContacts();
}

}  // namespace fo
