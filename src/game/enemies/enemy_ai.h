#pragma once
// A melee creature: dormant until the player comes within its wake
// distance, then it turns and charges and bites every frame while in reach.
// When one wakes, all of them wake.
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/fps/player_controller.h"
#include "game/weapons/enemy_hit_target.h"

namespace game {

class EnemyAI : public fo::Component, public EnemyHitTarget {
 public:
  static constexpr float kTurnRate = 9;     // fraction of the turn per second
  static constexpr float kChargeStep = 0.2f;  // units along its forward per frame
  static constexpr float kBiteDamage = 0.1f;  // per frame in reach
  static constexpr float kHitDamage = 10;     // per bullet, wherever it lands

  fo::ObjectRef player;
  fo::ObjectRef enemy;   // the body that turns
  int activationDist = 0;  // units: wakes within this
  int attackDist = 0;      // units: reach
  fo::Ref<fo::AudioSource> audio;
  fo::SoundRef clip;   // bite
  fo::SoundRef clip1;  // death
  fo::SoundRef clip2;  // idle
  fo::ObjectRef placementObject;
  std::string attackAnim, idleAnim, runAnim;  // clip names
  fo::Ref<fo::Animator> animatorss;  // may be empty
  fo::Ref<fo::PlayerController> playerDamage;
  bool isDie = false;
  static inline fo::Ref<EnemyAI> instance;  // the last started
  bool isfire = false;
  static inline bool allcome = false;  // some EnemyAI has woken
  float health = 50;  // hit points; a shot wakes it, none left sets isDie

  // The player's bullets: each costs kHitDamage and wakes the creature; the
  // last one kills it and counts on KillEnemey. Creatures stand in their
  // scene and are not counted on the level controller.
  float hitHealth() const override { return health; }
  void markHitRegion(HitRegion) override {}
  void HealthManager() override;
  bool hitTargetDead() const override { return isDie; }
  fo::Object* healthLabel() const override { return nullptr; }
  bool countsAsLevelEnemy() const override { return false; }

  static void describe(fo::TypeBuilder<EnemyAI>& t);
  void onStart() override;
  void onTick() override;

  void Attack();
  void bitesound();
  void diesound();
  void idle();

 private:
  void faceYaw(float fraction);
  void playClip(const std::string& name);

  fo::Ref<fo::ClipPlayer> anim;
};

}  // namespace game
