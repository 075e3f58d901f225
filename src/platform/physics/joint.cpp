/*
 * Enters enabled joints into the physics world, which sets and clears `world_` itself.
 */
#include "platform/physics/joint.h"

#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace fo {

void Joint::describe(TypeBuilder<Joint>& t) {
  t.name("Joint").field("connectedBody", &Joint::connectedBody).field("anchor", &Joint::anchor)
      .field("axis", &Joint::axis).field("kind", &Joint::kind).field("lowLimit", &Joint::lowLimit)
      .field("highLimit", &Joint::highLimit).field("swingLimit", &Joint::swingLimit)
      .field("twistLimit", &Joint::twistLimit);
}

Joint::~Joint() {
  // Null here if onDisable ran or the world went first.
  if (world_) world_->jointChanged(*this, false);
}

void Joint::onEnable() {
  // With no world yet this does nothing; PhysicsSystem's constructor collects joints already
  // enabled.
  if (PhysicsSystem* w = PhysicsSystem::of(engine())) w->jointChanged(*this, true);
}

void Joint::onDisable() {
  if (world_) world_->jointChanged(*this, false);
}

}  // namespace fo
