// Trigger and collision contacts. Triggers make no broadphase pairs (their
// filter mask is empty), so Bullet spends no narrowphase on them during the
// step; after it, each trigger asks for its overlaps once with contactTest.
// A trigger that has never moved asks each step only about what can enter
// it (bodies and colliders that move): its overlaps with the terrain and
// props it sits in change only when one of those comes or goes, so they are
// found again only then (testing them every step cost most of a level's
// physics step).
//
// A contact is told to the collider's own object and, when the collider is
// part of a RigidBody on another object, to that body's object too: a
// trigger on a bullet's child reaches the bullet's root component. Triggers
// do not sense other triggers, nor the colliders of their own rigid body.
#include <algorithm>

#include "platform/engine/object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world_internals.h"

namespace fo {

using namespace physics_detail;

namespace {

using Kind = ContactEvent::Kind;

ColliderPair makePair(Collider& a, Collider& b, bool ordered) {
  ColliderPair p{&a, &b, a.handle(), b.handle()};
  if (!ordered && std::tie(p.hb.index, p.hb.generation) < std::tie(p.ha.index, p.ha.generation)) {
    std::swap(p.a, p.b);
    std::swap(p.ha, p.hb);
  }
  return p;
}

// The objects a collider's contacts go to.
template <class Fn>
void forReceivers(Collider& c, Fn&& fn) {
  Object& own = c.object();
  fn(own);
  if (RigidBody* rb = c.attachedRigidBody(); rb && &rb->object() != &own) fn(rb->object());
}

void tellTrigger(Kind kind, Collider& self, Collider& other) {
  forReceivers(self, [&](Object& o) {
    if (kind == Kind::Enter) o.sendTriggerEnter(other);
    else if (kind == Kind::Stay) o.sendTriggerStay(other);
    else o.sendTriggerExit(other);
  });
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  std::vector<std::pair<const Body*, int>> found;
  explicit OverlapCollector(int mask) {
    m_collisionFilterGroup = kTriggerGroup;
    m_collisionFilterMask = mask;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    if (cp.getDistance() > 0) return 0;
    // The trigger is the object asked about; Bullet may put it on either side.
    const bool triggerIsA = bodyOf(a->getCollisionObject())->trigger;
    const btCollisionObjectWrapper* other = triggerIsA ? b : a;
    found.emplace_back(bodyOf(other->getCollisionObject()), triggerIsA ? indexB : indexA);
    return 0;
  }
};

}  // namespace

void PhysicsSystem::dispatchContacts() {
  World& w = *world_;
  PairList& triggers = w.sensed;
  PairList& touching = w.touching;
  triggers.clear();
  touching.clear();
  // A callback that steps the world again finds no spare list and makes its own.
  std::vector<ContactEvent> events = std::move(w.events);
  events.clear();

  // Triggers, at the poses their objects have after the step.
  for (Body* tp : w.triggers) {
    Body& t = *tp;
    if (!t.inWorld) continue;
    Collider* trig = t.colliders.empty() ? nullptr : t.colliders[0].get();
    Object* owner = t.owner.get();
    if (!trig || !owner) continue;
    // An owner whose transform and parents have not changed is not read.
    const uint64_t stamp = owner->transform().worldStamp();
    const bool looked = stamp == t.ownerStamp;
    t.ownerStamp = stamp;
    if (btTransform pose; !looked && poseOf(*owner, pose)) {
      pose = pose * btTransform(btQuaternion::getIdentity(), toBt(t.singleOffset));
      if (!samePose(pose, t.object->getWorldTransform())) {
        t.moved = true;
        t.object->setWorldTransform(pose);
        w.dynamics.updateSingleAabb(t.object.get());
      }
    }
    auto sense = [&](Collider* other) {
      if (!other || !other->isActiveAndEnabled()) return;
      if (t.triggerBody && other->attachedRigidBody() == t.triggerBody.get()) return;
      triggers.push_back(makePair(*trig, *other, true));
    };
    // Bullet's tests pass over a body at rest when the trigger sleeps too:
    // a crate at rest in a volume, a kinematic body standing still, is
    // still in it. Awake only for its own tests, Bullet never re-bounds it.
    t.object->forceActivationState(ACTIVE_TAG);
    const bool still = !t.moved && !t.triggerBody;
    if (still && (w.staticsChanged || !t.stillOverlapsValid)) {
      OverlapCollector statics(kStaticGroup);
      w.dynamics.contactTest(t.object.get(), statics);
      t.stillOverlaps.clear();
      for (const auto& [body, part] : statics.found)
        if (Collider* c = body ? body->colliderAt(part) : nullptr) t.stillOverlaps.emplace_back(c);
      t.stillOverlapsValid = true;
    }
    OverlapCollector found(still ? btBroadphaseProxy::AllFilter ^ kStaticGroup : btBroadphaseProxy::AllFilter);
    w.dynamics.contactTest(t.object.get(), found);
    t.object->forceActivationState(ISLAND_SLEEPING);
    for (const auto& [body, part] : found.found) sense(body ? body->colliderAt(part) : nullptr);
    if (still)
      for (const Ref<Collider>& c : t.stillOverlaps) sense(c.get());
  }
  w.staticsChanged = false;
  std::sort(triggers.begin(), triggers.end());
  triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
  for (const ColliderPair& p : triggers) events.push_back({holds(w.triggerPairs, p) ? Kind::Stay : Kind::Enter, p, {}});
  for (const ColliderPair& p : w.triggerPairs)
    if (!holds(triggers, p)) events.push_back({Kind::Exit, p, {}});

  // Collisions: pairs that touch now and did not in the last step, each told
  // for its first manifold, in the manifolds' order.
  btDispatcher& d = w.dispatcher;
  auto& manifolds = w.manifoldPairs;
  manifolds.clear();
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(0);
    Collider* a = bodyOf(m->getBody0())->colliderAt(pt.m_index0);
    Collider* b = bodyOf(m->getBody1())->colliderAt(pt.m_index1);
    if (a && b) manifolds.emplace_back(makePair(*a, *b, false), i);
  }
  std::stable_sort(manifolds.begin(), manifolds.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t k = 0; k < manifolds.size(); ++k) {
    const bool first = k == 0 || !(manifolds[k - 1].first == manifolds[k].first);
    if (first) touching.push_back(manifolds[k].first);
    // Repeats and pairs that already touched tell nothing: marked with -1.
    if (!first || holds(w.collisionPairs, manifolds[k].first)) manifolds[k].second = -1;
  }
  std::sort(manifolds.begin(), manifolds.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  for (const auto& [p, i] : manifolds) {
    if (i < 0) continue;
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btManifoldPoint& pt = m->getContactPoint(0);
    float impulse = 0;
    for (int k = 0; k < m->getNumContacts(); ++k) impulse += m->getContactPoint(k).getAppliedImpulse();
    Collision c;
    c.impulse = impulse;
    const btVector3 at = pt.getPositionWorldOnB();
    // Bullet's normal points from body 1 to body 0.
    const btVector3 n = p.a.get() == bodyOf(m->getBody0())->colliderAt(pt.m_index0) ? pt.m_normalWorldOnB
                                                                                   : -pt.m_normalWorldOnB;
    for (int k = 0; k < 3; ++k) c.point[k] = at[k], c.normal[k] = n[k];
    events.push_back({Kind::Collide, p, c});
  }

  w.triggerPairs.swap(triggers);
  w.collisionPairs.swap(touching);

  // Delivery. A callback may disable or destroy colliders (their exits go
  // out at once, see endContactsOf), so each event checks its pair again.
  for (const ContactEvent& e : events) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!a || !b) continue;
    if (e.kind == Kind::Collide) {
      if (!holds(w.collisionPairs, e.pair)) continue;
      Collision toA = e.collision;
      toA.collider = b;
      toA.object = &b->object();
      Collision toB = e.collision;
      toB.collider = a;
      toB.object = &a->object();
      for (float& v : toB.normal) v = -v;
      forReceivers(*a, [&](Object& o) { o.sendCollisionEnter(toA); });
      if (e.pair.a.get() && e.pair.b.get()) forReceivers(*b, [&](Object& o) { o.sendCollisionEnter(toB); });
      continue;
    }
    const bool live = holds(w.triggerPairs, e.pair);
    if ((e.kind == Kind::Exit) == live) continue;
    tellTrigger(e.kind, *a, *b);
    if (e.pair.a.get() && e.pair.b.get()) tellTrigger(e.kind, *b, *a);
  }
  w.events = std::move(events);
}

void PhysicsSystem::endContactsOf(Collider& c) {
  World& w = *world_;
  const Handle h = c.handle();
  std::erase_if(w.collisionPairs, [h](const ColliderPair& p) { return p.ha == h || p.hb == h; });
  std::vector<ColliderPair> ended;
  for (const ColliderPair& p : w.triggerPairs)
    if (p.ha == h || p.hb == h) ended.push_back(p);
  if (ended.empty()) return;
  std::erase_if(w.triggerPairs, [h](const ColliderPair& p) { return p.ha == h || p.hb == h; });
  // Told now, while both colliders still exist.
  for (const ColliderPair& p : ended) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;
    tellTrigger(Kind::Exit, *a, *b);
    if (p.a.get() && p.b.get()) tellTrigger(Kind::Exit, *b, *a);
  }
}

}  // namespace fo
