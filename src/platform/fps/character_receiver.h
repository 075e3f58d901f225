#pragma once
// The damage receiver of a character the package itself knows nothing of
// (a target dummy, an animal): it keeps who hit it and from where, and at
// death is pushed along the last hit or swapped for its corpse.
#include "platform/fps/damage_receiver.h"

namespace fo {

class CharacterDamageReceiver : public DamageReceiver {
 public:
  TemplateRef corpse;      // optional: a ragdoll left in its place
  float deathPush = 4;     // m/s along the last hit given to its body without a corpse

  // The last hit.
  Vec3 hitDirection{0, 0, 0};  // world space, not normalised
  Vec3 attackerPosition{0, 0, 0};
  ObjectRef attacker;
  bool hitByPlayer = false;

  static void describe(TypeBuilder<CharacterDamageReceiver>& t);
  void applyDamageFrom(float amount, Vec3 direction, Vec3 fromPosition, Object* from, bool byPlayer);

 protected:
  void onDeath() override;
};

}  // namespace fo
