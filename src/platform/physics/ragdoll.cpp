/*
 * Switches a rig between one kinematic body on its own object and a simulated body for each bone.
 * onEnable sets up the first state and goLimp the second; both work from bones(), which leaves out
 * the body on the rig's own object. Nothing here clears limp_, so the switch goes one way.
 */
#include "platform/physics/ragdoll.h"

#include "platform/engine/object.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace fo {

void Ragdoll::describe(TypeBuilder<Ragdoll>& t) { t.name("Ragdoll"); }

std::vector<RigidBody*> Ragdoll::bones() const {
  std::vector<RigidBody*> out;
  for (RigidBody* b : object().getComponentsInChildren<RigidBody>(true))
    if (&b->object() != &object()) out.push_back(b);
  return out;
}

void Ragdoll::onEnable() {
  if (limp_) return;
  // Bones that have not woken yet never join the world as bodies of their own.
  for (RigidBody* b : bones()) b->setEnabled(false);
  for (Joint* j : object().getComponentsInChildren<Joint>(true)) j->setEnabled(false);
  if (!body_) {
    RigidBody* own = object().getComponent<RigidBody>();
    if (!own) {
      own = &object().addComponent<RigidBody>();
      own->useGravity = false;
    }
    own->isKinematic = true;
    body_ = own;
  }
  body_->setEnabled(true);
}

std::vector<RigidBody*> Ragdoll::goLimp(float mass, float drag, float angularDrag) {
  std::vector<RigidBody*> out = bones();
  if (limp_) return out;
  limp_ = true;
  // Read before the rig's own body is disabled below: a body outside a world reports zero
  // velocity.
  const Vec3 v = body_ ? body_->velocity() : Vec3{0, 0, 0};
  for (RigidBody* b : out) {
    b->isKinematic = false;
    b->mass = mass;
    b->drag = drag;
    b->angularDrag = angularDrag;
    b->setEnabled(true);
  }
  if (RigidBody* own = body_.get()) own->setEnabled(false);
  for (Joint* j : object().getComponentsInChildren<Joint>(true)) j->setEnabled(true);
  // Set only after the bones are enabled, since setVelocity needs a body it can bring into the
  // world.
  for (RigidBody* b : out) b->setVelocity(v);
  return out;
}

}  // namespace fo
