/*
 * Turns the death of a receiver into a blast. Shots and other blasts arrive through ApplyDamage, a
 * mine's trigger feeds the same call, and onDeath swaps in the wreck, spawns the effect and calls
 * explode.
 */
#include "platform/fps/explosive_receiver.h"

#include "platform/engine/engine.h"
#include "platform/fps/explosion.h"
#include "platform/physics/collider.h"

namespace fo {

template <class T>
void ExplosiveReceiver::describeBlast(TypeBuilder<T>& t) {
  t.template base<DamageReceiver>()
      .field("blastRadius", &ExplosiveReceiver::blastRadius)
      .field("blastDamage", &ExplosiveReceiver::blastDamage)
      .field("blastForce", &ExplosiveReceiver::blastForce)
      .field("explosionEffect", &ExplosiveReceiver::explosionEffect)
      .field("wreck", &ExplosiveReceiver::wreck);
}

void ExplosiveReceiver::describe(TypeBuilder<ExplosiveReceiver>& t) {
  t.name("ExplosiveReceiver");
  describeBlast(t);
}

void MineReceiver::describe(TypeBuilder<MineReceiver>& t) {
  t.name("MineReceiver");
  describeBlast(t);
  t.field("triggerTag", &MineReceiver::triggerTag);
}

void ExplosiveReceiver::onDeath() {
  const Vec3 at = transform().position();
  // Hidden first: its own collider must not shield what stands behind it.
  replaceWith(wreck);
  if (explosionEffect) engine().instantiate(explosionEffect, at, math::identity());
  // Naming this object as the source makes explode skip it. Another explosive killed by the blast
  // runs its own onDeath inside this call.
  explode(engine(), {at, blastRadius, blastDamage, blastForce, &object()});
}

void MineReceiver::onTriggerEnter(Collider& other) {
  // Dealing exactly the remaining hit points brings them to 0, so stepping in takes the same path
  // as being shot, and a dead mine ignores it.
  if (other.object().compareTag(triggerTag)) ApplyDamage(hitPoints);
}

}  // namespace fo
