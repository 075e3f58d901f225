/*
 * Counts hit points down to a single death, which the derived class answers in onDeath, with
 * replaceWith there to swap the object for its remains.
 */
#include "platform/fps/damage_receiver.h"

#include "platform/engine/engine.h"

namespace fo {

void DamageReceiver::describe(TypeBuilder<DamageReceiver>& t) {
  t.name("DamageReceiver")
      .field("hitPoints", &DamageReceiver::hitPoints)
      .op("ApplyDamage", &DamageReceiver::ApplyDamage);
}

void DamageReceiver::ApplyDamage(float amount) {
  if (dead || amount <= 0) return;
  hitPoints -= amount;
  if (hitPoints > 0) return;
  // Overkill is dropped: 10 hit points hit for 25 end at 0, not -15.
  hitPoints = 0;
  dead = true;  // before onDeath: a blast that reaches this receiver again stops here
  onDeath();
}

void DamageReceiver::replaceWith(const TemplateRef& remains) {
  const Transform& t = transform();
  if (remains) engine().instantiate(remains, t.position(), t.rotation());
  object().setActive(false);
}

}  // namespace fo
