#pragma once
// Things that blow up: an explosive (a barrel, a gas tank) when shot to
// nothing, and a mine also when something tagged `triggerTag` steps into
// its trigger volume. The blast hurts what is around (explode()), then the
// thing swaps to its wreck.
#include <string>

#include "platform/fps/damage_receiver.h"

namespace fo {

class ExplosiveReceiver : public DamageReceiver {
 public:
  float blastRadius = 6;    // metres, > 0
  float blastDamage = 120;  // at the centre, falling off to 0 at the radius
  float blastForce = 12;    // N*s at the centre
  TemplateRef explosionEffect;  // optional: spawned at the blast
  TemplateRef wreck;            // optional: left in its place

  static void describe(TypeBuilder<ExplosiveReceiver>& t);

 protected:
  template <class T> static void describeBlast(TypeBuilder<T>& t);
  void onDeath() override;
};

class MineReceiver : public ExplosiveReceiver {
 public:
  std::string triggerTag = "Player";

  static void describe(TypeBuilder<MineReceiver>& t);
  void onTriggerEnter(Collider& other) override;
};

}  // namespace fo
