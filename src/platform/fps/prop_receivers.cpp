/*
 * Describes the two prop receivers on top of their DamageReceiver base and gives the falling one
 * its death behaviour: its body is handed over to physics.
 */
#include "platform/fps/prop_receivers.h"

#include "platform/physics/rigid_body.h"

namespace fo {

void BreakableReceiver::describe(TypeBuilder<BreakableReceiver>& t) {
  t.name("BreakableReceiver").base<DamageReceiver>().field("debris", &BreakableReceiver::debris);
}

void FallingObjectReceiver::describe(TypeBuilder<FallingObjectReceiver>& t) {
  t.name("FallingObjectReceiver").base<DamageReceiver>();
}

void FallingObjectReceiver::onDeath() {
  RigidBody* body = object().getComponent<RigidBody>();
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  // A body that was resting may be asleep, and would hang there until something woke it.
  body->wakeUp();
}

}  // namespace fo
