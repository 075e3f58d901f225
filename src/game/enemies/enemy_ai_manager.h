#pragma once
// The soldier. Each frame it re-derives what to do (patrol, stand, run in,
// chase a player it cannot see, fire, or hold back and fire on sniper levels)
// from the distance to the player, a line-of-sight flag the sight routine
// refreshes four times a second, the alert budget hits lower, two template
// flags and the level number. It keeps no state variable of its own.
//
// Aspects: creation, sight and the frame decision (enemy_ai_manager.cpp),
// the engagement tables (enemy_ai_engagement.cpp), the shot step
// (enemy_ai_fire.cpp), hits and death (enemy_ai_health.cpp).
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/fps/player_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/ray_hit.h"
#include "platform/render/model_renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/weapons/enemy_hit_target.h"

namespace game {

class EnemyAIManager : public fo::Component, public EnemyHitTarget {
 public:
  // Tuning of the engagement tables: world units, units per second, seconds.
  static constexpr float kFireRange = 18;
  static constexpr float kPatrolAlertRange = 25;  // an unhit patrol soldier ignores the player beyond
  static constexpr float kStandingRunInRange = 35;
  static constexpr float kSniperRange = 65;
  static constexpr float kWaypointReached = 5;
  static constexpr float kUnhitBudget = 5;        // totalBulletsToDie of a soldier never hit
  static constexpr float kSightPeriod = 0.25f;    // seconds between sight rays
  static constexpr float kLookDelay = 1;          // chase unseen: turn to the player after this
  static constexpr float kShotInterval = 0.2f;    // frame time used up per shot
  static constexpr float kRemoveAfterDeath = 4;   // seconds
  static constexpr float kShellLife = 3;          // seconds a spent shell lies, unless its ejector removes it
  static constexpr int kSniperWaitMin = 3, kSniperWaitMax = 9;  // whole seconds
  static constexpr int kDropKinds = 5;

  // The actions animation requests name, with their clip and state names.
  enum class Action { Idle, Walk, Run, Fire, Death };

  fo::Ref<fo::NavAgent> agent;
  fo::Ref<fo::ClipPlayer> animation;  // when set, every request goes here
  fo::Ref<fo::Animator> animator;     // otherwise here
  bool isPatrol = false;
  bool isStanding = false;
  bool isSound = false;
  bool isAttackOnDeath = false;
  bool isShootAbleDistance = false;
  bool isCanShoot = false;  // always engage: changes both engagement tables
  float delayForShoot = 1;
  float currentDistance = 0;       // to the player, as last measured
  fo::ObjectRef Player;            // tagged "Player"
  fo::ObjectRef lookAtPoint;       // named "LookAtPoint"
  float totalBulletsToDie = kUnhitBudget;  // alert budget; <= 0 ends all engagement
  float enemyHealth = 100;                 // hit points
  std::vector<fo::ObjectRef> movementPoints;     // patrol waypoints 0..3
  std::vector<std::string> movementStringPoint;  // their object names
  std::vector<float> movementPointsDistance;     // last distance to waypoint k
  int moveTowardPoint = 0;                       // waypoint being walked to, 0..3
  fo::Ref<fo::Text> healthText;
  fo::Ref<fo::Slider> healthSlider;
  fo::TemplateRef bullets;
  fo::ObjectRef muzzle;  // its ParticleSystem flashes per shot
  fo::TemplateRef bulletShell;
  fo::ObjectRef shootPoint;
  fo::ObjectRef shellPoint;
  fo::TemplateRef bodyShotObject;  // pop-up of body and arm hits
  fo::TemplateRef armsShotObject;
  fo::TemplateRef legsShotObject;
  bool isHeadShot = false;  // hit region flags: the gun sets one, HealthManager clears them
  bool isBodyShot = false;
  bool isArmsShot = false;
  bool isLegsShot = false;
  fo::Ref<fo::AudioSource> headShot;  // on "HeaaadShot"
  fo::Ref<fo::AudioSource> bodyShot;  // on "bodyShot"
  fo::Ref<fo::AudioSource> death;     // on "Death"
  fo::Ref<fo::Animator> headShotObject;  // head-shot pop-up; anchors the others
  fo::ObjectRef gun;                     // thrown away at death
  fo::ObjectRef head;                    // the animator rig's "Head" bone
  fo::Vec3 moveWithEnemy{0, 0, 0};       // Euler degrees
  bool isReloadAble = false;
  bool isDamageAble = false;
  int totalBullet = 20;
  int currentBullets = 0;  // never compared: soldiers never run dry
  fo::TemplateRef instantiateGun;      // drop 2
  fo::TemplateRef instantiateCash;     // drop 1
  fo::TemplateRef instantiateBullets;  // drop 4, ammunition
  fo::TemplateRef instantiateHealth;   // drop 3
  fo::TemplateRef instantiateGranade;
  fo::TemplateRef instantiateGold;     // drop 0
  bool isDead = false;
  fo::Ref<fo::ModelRenderer> skinnedMeshRendrr;
  fo::Color greenTeam, redTeam, normalTexture;  // material colours
  fo::ObjectRef pointOut;  // origin and direction of the sight ray
  fo::Ref<fo::AudioSource> gunfire;  // positional shot sound, once per shot; may be empty

  static void describe(fo::TypeBuilder<EnemyAIManager>& t);

  void onCreate() override;
  void onTick() override;

  fo::Routine FOVRoutine();
  // The share (0, 1] of the sight period a soldier placed at `spawn` waits
  // before its second look; soldiers a quarter metre apart differ.
  static float sightShare(fo::Vec3 spawn);
  void CheckForIsFiring();
  void BasicPatrolling();
  void SniperLevelBehaviour();
  void ShootPlayer();
  void ShootPlayerForIdle();
  void IdleStanding();
  void LookAtPlayer();
  // Patrols the first four children of `route` from the first on, in place
  // of the waypoints named by movementStringPoint.
  void followRoute(const fo::Object& route);
  void InstantiateBullets();
  void ejectShell();  // at shellPoint (else the soldier), thrown by its ShellEjector if it has one
  void HealthManager() override;
  void die();

  // What the player's gun reads and sets on a hit.
  float hitHealth() const override { return enemyHealth; }
  void markHitRegion(HitRegion r) override {
    switch (r) {
      case HitRegion::Head: isHeadShot = true; break;
      case HitRegion::Body: isBodyShot = true; break;
      case HitRegion::Arms: isArmsShot = true; break;
      case HitRegion::Legs: isLegsShot = true; break;
    }
  }
  bool hitTargetDead() const override { return isDead; }
  fo::Object* healthLabel() const override {
    const fo::Text* t = healthText.get();
    return t ? &t->object() : nullptr;
  }
  void setRigidbodyState(bool state);
  void setColliderState(bool state);

  // Sends an action to the clip player, else the animator.
  void playAction(Action a);
  bool playerVisible() const { return isPlayerVisible; }
  int dropNumber() const { return randomOnObject; }

 private:
  struct SightRay {
    fo::Vec3 origin{0, 0, 0};
    fo::Vec3 direction{0, 0, 1};
  };

  // The recurring orders of the engagement tables.
  void openFire(float speed, bool clearPath, bool cancelLook);
  void chaseUnseen();
  void runIn(float speed);
  void showHealth();
  void look();  // one sight ray along pointOut
  fo::Vec3 playerPosition() const { return Player->transform().position(); }
  bool playerIsDead() const;
  void countDeath();
  void dropPickup();
  void throwGun();

  int randomOnObject = 0;       // which drop the death leaves, 0..4
  bool isCheckingWait = false;  // ends a sniper's opening patrol
  SightRay racy;
  fo::RayHit hit;
  bool isPlayerVisible = false;
  float wait = kSightPeriod;
  bool ince = false;  // the death has been counted
  float waitTime = 0; // shot countdown
  fo::Ref<fo::PlayerController> player_;  // on Player
};

}  // namespace game
