#pragma once
// What the player's shots and blasts damage on props and characters: hit
// points and ApplyDamage. Each kind decides what its death does; damage
// after death is ignored, so a prop dies once however many pellets hit it.
#include "platform/engine/type_info.h"

namespace fo {

class DamageReceiver : public Component {
 public:
  float hitPoints = 100;
  bool dead = false;

  static void describe(TypeBuilder<DamageReceiver>& t);
  // Named operation; amounts of 0 or less change nothing.
  void ApplyDamage(float amount);

 protected:
  virtual void onDeath() = 0;
  // Spawns `remains` (optional) in this object's place and hides the
  // object, colliders and all.
  void replaceWith(const TemplateRef& remains);
};

}  // namespace fo
