#pragma once
// Damage receivers of level props: a breakable (crates, bottles, panes)
// that swaps to its debris, and a falling object (a hanging sign, a lamp)
// that drops once shot through.
#include "platform/fps/damage_receiver.h"

namespace fo {

class BreakableReceiver : public DamageReceiver {
 public:
  TemplateRef debris;  // optional: left in its place; without it the prop just goes

  static void describe(TypeBuilder<BreakableReceiver>& t);

 protected:
  void onDeath() override { replaceWith(debris); }
};

class FallingObjectReceiver : public DamageReceiver {
 public:
  static void describe(TypeBuilder<FallingObjectReceiver>& t);

 protected:
  // The prop's kinematic body starts falling.
  void onDeath() override;
};

}  // namespace fo
