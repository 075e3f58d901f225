#pragma once
// A creature that shuttles between two stations and shows its attack at
// each for 5 s, until any EnemyAI has woken. It stands still in the scene
// named "level1".
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

class MyEnemy : public fo::Component {
 public:
  static constexpr float kStationWait = 5;  // seconds at a station
  static constexpr float kWalkSpeed = 3;    // units per second
  static constexpr const char* kStillScene = "level1";

  fo::ObjectRef Player;
  fo::ObjectRef Enemy;  // the body that moves
  fo::Ref<fo::ClipPlayer> anim;
  fo::ObjectRef muzzle;  // switched off by EnemyAI
  fo::Ref<fo::Animator> animatorsss;
  fo::ObjectRef EnemyTargetPoint1, EnemyTargetPoint2;  // the stations
  float hideDistance = 1;  // units: a station is reached within this
  static inline fo::Ref<MyEnemy> instance;  // the last started
  bool isdie = false;
  static inline int i = 0;
  bool AttackEnemy = true;
  int enemyHitcounter = 0;
  bool enemycount = false, nextenemyactive = false;
  fo::Ref<fo::AudioSource> audio;
  fo::SoundRef clip;  // attack sound
  bool justonce = true;

  static void describe(fo::TypeBuilder<MyEnemy>& t);
  void onStart() override;
  void onTick() override;

  void Attack();
  void scndtargetpoint() { isEnemyTargetScndpos = true; }
  void frsttargetpoint() { isEnemyTargetFrstpos = isEnemyTargetScndpos = false; }

 private:
  bool isEnemyTargetFrstpos = false;
  bool isEnemyTargetScndpos = false;
};

}  // namespace game
