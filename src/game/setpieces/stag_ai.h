#pragma once
// The armed figure of the hunt scenes: idle until the player has fired,
// then it runs at him and fires from close range; a second hit kills it.
#include <vector>

#include "game/weapons/enemy_hit_target.h"
#include "platform/anim/clip_ref.h"
#include "platform/engine/type_info.h"

namespace fo {
class PlayerController;
}

namespace game {

// The gun's hits reach it as an enemy's: any region, the first hit provokes,
// the second kills (and counts as a kill).
class stag_AI : public fo::Component, public EnemyHitTarget {
 public:
  static constexpr float kWatchRange = 35;  // metres: an unprovoked figure engages inside this
  static constexpr float kFireRange = 20;   // metres: fires at or inside this, runs in beyond
  static constexpr float kEasyDamage = 0.003f, kHardDamage = 0.05f;  // per frame while firing
  static constexpr int kLastEasyLevel = 3;  // hunt levels above this use the hard damage
  static constexpr float kDeathTime = 2.1f;  // game seconds from dying to removal

  float speed = 4;  // metres per game second
  float gamescore = 0;
  bool togglegamescore = true;
  fo::ObjectRef point1, point2;
  fo::AnimClipRef attack;  // kept for the scenes
  fo::ObjectRef point3;
  float distance3 = 0;
  fo::ObjectRef muzzle;                        // required: flash shown while firing
  fo::Ref<fo::PlayerController> playerDamage;  // required
  float distance4 = 0;                         // metres to the player, as last measured
  std::vector<fo::ObjectRef> player;           // entry 0 is the player
  float distance1 = 0, distance2 = 0;
  float firstshoot = 0;  // 0 calm, 1 provoked, 2 or more dying

  static void describe(fo::TypeBuilder<stag_AI>& t);
  void onCreate() override;
  void onTick() override;

  float hitHealth() const override { return firstshoot >= 2 ? 0 : 2 - firstshoot; }
  void markHitRegion(HitRegion) override {}
  void HealthManager() override { firstshoot += 1; }
  bool countsAsLevelEnemy() const override { return false; }
  bool hitTargetDead() const override { return firstshoot >= 2; }
  fo::Object* healthLabel() const override { return nullptr; }

 private:
  void face(fo::Vec3 target);

  bool dying_ = false;  // removal asked for
};

}  // namespace game
