/*
 * Walks a body by moving this component's object along the body's forward direction, with two
 * private flags as the state. Coming within hideDistance of the first station sets the first flag;
 * the scheduled scndtargetpoint then sets the second, which lets the body turn and walk to the
 * second station. There frsttargetpoint is scheduled, and it clears both flags.
 */
#include "game/enemies/my_enemy.h"

#include "game/enemies/enemy_ai.h"
#include "game/flow/gamecontroller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

void MyEnemy::describe(fo::TypeBuilder<MyEnemy>& t) {
  // The names given to op are the strings onTick passes to schedule, so renaming one means
  // changing both.
  t.name("MyEnemy")
      .field("Player", &MyEnemy::Player)
      .field("Enemy", &MyEnemy::Enemy)
      .field("muzzle", &MyEnemy::muzzle)
      .field("animatorsss", &MyEnemy::animatorsss)
      .field("EnemyTargetPoint1", &MyEnemy::EnemyTargetPoint1)
      .field("EnemyTargetPoint2", &MyEnemy::EnemyTargetPoint2)
      .field("hideDistance", &MyEnemy::hideDistance)
      .field("AttackEnemy", &MyEnemy::AttackEnemy)
      .field("audio", &MyEnemy::audio)
      .field("clip", &MyEnemy::clip)
      .op("Attack", &MyEnemy::Attack)
      .op("scndtargetpoint", &MyEnemy::scndtargetpoint)
      .op("frsttargetpoint", &MyEnemy::frsttargetpoint);
}

void MyEnemy::onStart() {
  justonce = true;
  AttackEnemy = true;
  anim = object().getComponent<fo::ClipPlayer>();
  instance = this;
  isdie = false;
  // onTick returns early while AttackEnemy is false, which keeps the creature in place.
  if (engine().scenes().currentName() == kStillScene) AttackEnemy = false;
}

void MyEnemy::onTick() {
  const gamecontroller* level = gamecontroller::instance.get();
  if (!level || !level->isStartNow || EnemyAI::allcome || !AttackEnemy) return;
  fo::Transform& body = Enemy->transform();
  const float d1 = glm::distance(body.position(), EnemyTargetPoint1->transform().position());
  // The flag keeps this branch in force after the body has left the first station.
  if (d1 <= hideDistance || isEnemyTargetFrstpos) {
    isEnemyTargetFrstpos = true;
    if (!isEnemyTargetScndpos) {
      Attack();
      schedule("scndtargetpoint", kStationWait);
      return;
    }
    const fo::Vec3 second = EnemyTargetPoint2->transform().position();
    if (glm::distance(body.position(), second) <= hideDistance) {
      Attack();
      schedule("frsttargetpoint", kStationWait);
      return;
    }
    body.lookAt(second);
    if (anim) anim->play("walk");
  }
  // A kinematic body follows its object, so moving the object moves the body.
  fo::Transform& me = transform();
  // Scaled by the frame time, so speed does not depend on frame rate: at a delta of 0.02 s the
  // step is 3 * 0.02 = 0.06 units.
  me.setPosition(me.position() + body.forward() * (engine().delta() * kWalkSpeed));
}

void MyEnemy::Attack() {
  if (EnemyAI::allcome) return;
  if (audio) audio->playOneShot(clip, 1);
  if (anim) anim->play("attack");
}

}  // namespace game
