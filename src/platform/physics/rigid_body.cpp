/*
 * Passes a component's motion calls on to its Bullet body. Calls that change motion go through
 * bulletBody(), which has the world prepare the body first, so they work on one enabled since the
 * last step. Reads take body_ as it stands and give zero or false when there is no Bullet object.
 * Enabling, disabling and destruction are reported to the PhysicsSystem.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/physics_system.h"
#include "platform/physics/world_internals.h"

namespace fo {

using physics_detail::toBt;
using physics_detail::toVec;

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.name("RigidBody").field("mass", &RigidBody::mass).field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag).field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic).field("constraints", &RigidBody::constraints);
}

RigidBody::~RigidBody() {
  if (world_) world_->bodyDisabled(*this);
}

void RigidBody::onEnable() {
  if (PhysicsSystem* w = PhysicsSystem::of(engine())) w->bodyEnabled(*this);
}

void RigidBody::onDisable() {
  if (world_) world_->bodyDisabled(*this);
}

namespace {
// The Bullet body of `rb`, built if it joined since the last step and with
// its current settings (a ragdoll bone made simulated this frame takes the
// shot's impulse).
btRigidBody* bulletBody(PhysicsSystem* world, RigidBody& rb, physics_detail::Body*& body) {
  // `body` is a reference to the caller's pointer because prepare() may build the body; a copy
  // passed in before that call could be out of date by the return.
  if (!world) return nullptr;
  world->prepare(rb);
  return body && body->object ? body->rigid() : nullptr;
}
}  // namespace

Vec3 RigidBody::velocity() const {
  const btRigidBody* b = body_ && body_->object ? body_->rigid() : nullptr;
  return b ? toVec(b->getLinearVelocity()) : Vec3{0, 0, 0};
}

void RigidBody::setVelocity(Vec3 v) {
  if (btRigidBody* b = bulletBody(world_, *this, body_)) {
    b->setLinearVelocity(toBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would not move it.
    b->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  const btRigidBody* b = body_ && body_->object ? body_->rigid() : nullptr;
  return b ? toVec(b->getAngularVelocity()) : Vec3{0, 0, 0};
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (btRigidBody* b = bulletBody(world_, *this, body_)) {
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  }
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = bulletBody(world_, *this, body_);
  if (!b || isKinematic) return;
  b->activate(true);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(toBt(force)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(toBt(force)); break;
    // Mass plays no part here: a change of 10 adds 10 m/s, while an impulse of 10 on 2 kg adds 5.
    // setLinearVelocity does not apply the linear factor as the force and impulse calls do, so it
    // is multiplied in to keep locked axes still.
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + toBt(force) * b->getLinearFactor()); break;
  }
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* b = bulletBody(world_, *this, body_);
  if (!b || isKinematic) return;
  b->activate(true);
  // Bullet takes the point as an offset from the centre of mass, in world axes.
  const btVector3 arm = toBt(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(toBt(force), arm); break;
    case ForceMode::Impulse: b->applyImpulse(toBt(force), arm); break;
    // Multiplying by mass cancels Bullet's division by it: a change of 3 on 4 kg is an impulse of
    // 12, which again gives 3 m/s.
    case ForceMode::VelocityChange: b->applyImpulse(toBt(force) * mass, arm); break;
  }
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = bulletBody(world_, *this, body_);
  if (!b || isKinematic) return;
  b->activate(true);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(toBt(torque)); break;
    // Added straight to the spin in radians per second, bypassing inertia; the angular factor
    // keeps locked axes from turning.
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + toBt(torque) * b->getAngularFactor()); break;
  }
}

bool RigidBody::sleeping() const {
  const btRigidBody* b = body_ && body_->object ? body_->rigid() : nullptr;
  // A kinematic body follows its object: Bullet may let it rest between
  // moves, but it is never asleep to the game.
  return b && !b->isKinematicObject() && !b->isActive();
}

void RigidBody::wakeUp() {
  if (btRigidBody* b = bulletBody(world_, *this, body_)) b->activate(true);
}

}  // namespace fo
