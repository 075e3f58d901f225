#pragma once
// The zombie of zombie mode: runs at the player, strikes him every frame
// while close, takes 10 hit points per bullet wherever it lands, and on death
// is counted on the level controller (no score, no waves), leaves a pickup
// and collapses.
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/fps/player_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "game/weapons/enemy_hit_target.h"

namespace game {

class skeletonControll : public fo::Component, public EnemyHitTarget {
 public:
  static constexpr float kChaseBeyond = 3;    // units: runs at the player beyond this
  static constexpr float kStrikeReach = 2.8f; // units
  static constexpr float kStrikeDamage = 0.031f;  // per frame in reach
  static constexpr float kHitDamage = 10;
  static constexpr float kHitBar = 0.1f;       // health bar per hit, times the time scale

  fo::Ref<fo::NavAgent> agent;  // may be empty
  fo::Ref<fo::ClipPlayer> animat;
  fo::Ref<fo::Animator> animatoor;
  bool isSound = false;
  bool isAttackOnDeath = false;
  bool isShootAbleDistance = false;
  float currentDistance = 0;  // to the player
  fo::ObjectRef Player;       // tagged "Player"
  float enemyHealth = 100;
  fo::Ref<fo::Image> healthSlider;  // fill amount 0..1; its parent is the bar's frame
  fo::Ref<fo::AudioSource> death;
  fo::Ref<fo::Animator> headShotObject;  // death pop-up
  fo::TemplateRef instantiateGun;      // drop 2
  fo::TemplateRef instantiateCash;     // drop 1
  fo::TemplateRef instantiateBullets;  // drop 4, ammunition
  fo::TemplateRef instantiateHealth;   // drop 3
  fo::TemplateRef instantiateGranade;
  fo::TemplateRef instantiateGold;     // drop 0
  bool isBodyShot = false;
  fo::ObjectRef mapMarrrker;  // minimap marker object, may be empty; hidden at death
  fo::Ref<fo::CapsuleCollider> capColl;
  bool isDied = false;
  fo::Ref<fo::Image> fillObject;  // on the object tagged "fill": the player's bar

  static void describe(fo::TypeBuilder<skeletonControll>& t);
  void onCreate() override { ResetEnemyDaata(); }
  void onTick() override;

  void ResetEnemyDaata();
  void ShootPlayerForIdle();
  void HealthManager() override;
  void die();

  // What the player's gun reads and sets on a hit: a zombie has one region.
  float hitHealth() const override { return enemyHealth; }
  void markHitRegion(HitRegion) override { isBodyShot = true; }
  bool hitTargetDead() const override { return isDied; }
  fo::Object* healthLabel() const override { return nullptr; }
  int dropNumber() const { return randomOnObject; }

 private:
  void play(const char* clip);

  int randomOnObject = 0;
  fo::Ref<fo::PlayerController> hp;
};

}  // namespace game
