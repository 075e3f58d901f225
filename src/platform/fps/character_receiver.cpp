/*
 * Records who struck and from where, then passes the amount to ApplyDamage, which calls onDeath
 * once the hit points run out.
 */
#include "platform/fps/character_receiver.h"

#include "platform/physics/rigid_body.h"

namespace fo {

void CharacterDamageReceiver::describe(TypeBuilder<CharacterDamageReceiver>& t) {
  t.name("CharacterDamageReceiver")
      .base<DamageReceiver>()
      .field("corpse", &CharacterDamageReceiver::corpse)
      .field("deathPush", &CharacterDamageReceiver::deathPush);
}

void CharacterDamageReceiver::applyDamageFrom(float amount, Vec3 direction, Vec3 fromPosition, Object* from,
                                              bool byPlayer) {
  if (dead) return;
  // Stored before ApplyDamage, because onDeath runs inside that call and reads hitDirection.
  hitDirection = direction;
  attackerPosition = fromPosition;
  attacker = from;
  hitByPlayer = byPlayer;
  ApplyDamage(amount);
}

void CharacterDamageReceiver::onDeath() {
  if (corpse) return replaceWith(corpse);
  RigidBody* body = object().getComponent<RigidBody>();
  // A zero direction cannot be normalised. It is still zero when damage came only through plain
  // ApplyDamage.
  if (!body || glm::length(hitDirection) < 1e-6f) return;
  body->isKinematic = false;
  body->addForce(glm::normalize(hitDirection) * deathPush, ForceMode::VelocityChange);
}

}  // namespace fo
