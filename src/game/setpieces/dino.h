#pragma once
// A creature that walks to its target point once it has been hit.
#include "game/weapons/enemy_hit_target.h"
#include "platform/engine/type_info.h"

namespace fo {
class ClipPlayer;
}

namespace game {

// The gun's hits reach it as an enemy's: a hit sets it walking; it cannot be killed.
class dino : public fo::Component, public EnemyHitTarget {
 public:
  fo::ObjectRef target;          // required: where it walks
  float speed = 0;               // metres per game second
  fo::Ref<fo::ClipPlayer> anim;  // must be set (here or by start) before it walks
  fo::ObjectRef look;            // kept for the scenes; not read
  bool ishit = false;            // walks while set

  static void describe(fo::TypeBuilder<dino>& t);
  void onTick() override;
  // Animation hook (lower case: not the start-up callback): takes the clip
  // player on its own object.
  void start();

  float hitHealth() const override { return 1; }
  void markHitRegion(HitRegion) override {}
  void HealthManager() override { ishit = true; }
  bool hitTargetDead() const override { return false; }
  fo::Object* healthLabel() const override { return nullptr; }
};

}  // namespace game
