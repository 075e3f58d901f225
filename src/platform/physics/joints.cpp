// Bullet constraints behind Joint components. A constraint is made once both
// bodies are in the world and at least one of them is simulated, and dropped
// (to be made again) when either leaves or changes kind.
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world_internals.h"

namespace fo {

using namespace physics_detail;

namespace {

// A frame at the anchor whose `along` axis (0 x, 2 z) points down `axis`.
btTransform jointFrame(Vec3 anchor, Vec3 axis, int along) {
  const float len = glm::length(axis);
  btVector3 dir = len > 1e-6f ? toBt(axis / len) : btVector3(1, 0, 0);
  btVector3 from = along == 0 ? btVector3(1, 0, 0) : btVector3(0, 0, 1);
  return btTransform(shortestArcQuatNormalize2(from, dir), toBt(anchor));
}

}  // namespace

void PhysicsSystem::jointChanged(Joint& j, bool live) {
  World& w = *world_;
  for (auto it = w.joints.begin(); it != w.joints.end(); ++it) {
    if (it->joint.get() != &j) continue;
    if (it->constraint) w.dynamics.removeConstraint(it->constraint.get());
    std::erase(w.jointsToBuild, &*it);
    w.joints.erase(it);
    break;
  }
  j.world_ = nullptr;
  if (!live) return;
  j.world_ = this;
  w.joints.push_back({&j, nullptr, nullptr, nullptr});
  w.jointsToBuild.push_back(&w.joints.back());
  w.jointsMayBuild = true;
  w.structureDirty = true;
}

void PhysicsSystem::dropJointsOf(Body& b) {
  if (!b.object) return;
  World& w = *world_;
  const btCollisionObject* o = b.object.get();
  for (JointEntry& j : w.joints) {
    if (!j.constraint || (j.a != o && j.b != o)) continue;
    w.dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    w.jointsToBuild.push_back(&j);
    w.jointsMayBuild = true;
    w.structureDirty = true;
  }
}

void PhysicsSystem::buildPendingJoints() {
  // Only joints without a constraint are looked at, and only when a joint
  // came or a body joined or changed kind since the last look: shots and
  // shells that add colliders leave the built joints alone.
  World& w = *world_;
  if (!w.jointsMayBuild) return;
  w.jointsMayBuild = false;
  std::vector<JointEntry*> waiting;
  for (JointEntry* ep : w.jointsToBuild) {
    JointEntry& e = *ep;
    Joint* j = e.joint.get();
    if (e.constraint || !j) continue;
    RigidBody* ra = j->object().getComponent<RigidBody>();
    RigidBody* rb = j->connectedBody.get();
    if (!ra || !rb || !ra->body_ || !rb->body_ || !ra->body_->inWorld || !rb->body_->inWorld) {
      if (!ra || !j->connectedBody) {
        const std::string path = j->object().path();
        log::writeOnce("physics.joint." + path, log::Level::Warning,
                       log::concat("physics: ", path, ": joint needs a RigidBody on its object and a connectedBody"));
      }
      waiting.push_back(ep);
      continue;
    }
    // Between two kinematic bodies a joint holds nothing, yet the solver
    // still works through it every step: a living soldier's ragdoll is five
    // of them. It is made when a body turns simulated (applyBodySettings
    // marks the structure for that).
    if (ra->body_->applied.kinematic && rb->body_->applied.kinematic) {
      waiting.push_back(ep);
      continue;
    }
    btRigidBody* a = ra->body_->rigid();
    btRigidBody* b = rb->body_->rigid();
    const int along = j->kind == JointKind::Hinge ? 2 : 0;
    const btTransform frameA = jointFrame(j->anchor, j->axis, along);
    const btTransform frameB = b->getWorldTransform().inverse() * a->getWorldTransform() * frameA;
    const float rad = math::kDegToRad;
    switch (j->kind) {
      case JointKind::Fixed:
        e.constraint = std::make_unique<btFixedConstraint>(*a, *b, frameA, frameB);
        break;
      case JointKind::Hinge: {
        auto h = std::make_unique<btHingeConstraint>(*a, *b, frameA, frameB);
        h->setLimit(j->lowLimit * rad, j->highLimit * rad);
        e.constraint = std::move(h);
        break;
      }
      case JointKind::Cone: {
        auto c = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
        c->setLimit(j->swingLimit * rad, j->swingLimit * rad, j->twistLimit * rad);
        e.constraint = std::move(c);
        break;
      }
    }
    e.a = a;
    e.b = b;
    // Joined bones may overlap at the joint; they must not push each other apart.
    w.dynamics.addConstraint(e.constraint.get(), true);
  }
  w.jointsToBuild.swap(waiting);
}

}  // namespace fo
