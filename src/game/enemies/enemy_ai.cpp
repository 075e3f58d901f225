/*
 * Runs a creature that sleeps until it is woken, then charges the player and bites. Each tick
 * measures the ground distance and leaves the creature still, moves it one step or hands over to
 * Attack. Waking is shared through a static flag: the first creature awake sets it, and the others
 * read it on their next tick. Hits arrive through HealthManager, which also wakes the creature
 * and, once health is used up, sets isDie to end its ticks.
 */
#include "game/enemies/enemy_ai.h"

#include "game/enemies/kill_enemey.h"
#include "game/enemies/my_enemy.h"
#include "game/flow/gamecontroller.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

// Without a level controller the level counts as not won, so the creatures carry on.
bool levelWon() {
  const gamecontroller* level = gamecontroller::instance.get();
  return level && level->iswin;
}

}  // namespace

void EnemyAI::describe(fo::TypeBuilder<EnemyAI>& t) {
  t.name("EnemyAI")
      .field("player", &EnemyAI::player)
      .field("enemy", &EnemyAI::enemy)
      .field("activationDist", &EnemyAI::activationDist)
      .field("attackDist", &EnemyAI::attackDist)
      .field("audio", &EnemyAI::audio)
      .field("clip", &EnemyAI::clip)
      .field("clip1", &EnemyAI::clip1)
      .field("clip2", &EnemyAI::clip2)
      .field("placementObject", &EnemyAI::placementObject)
      .field("attackAnim", &EnemyAI::attackAnim)
      .field("idleAnim", &EnemyAI::idleAnim)
      .field("runAnim", &EnemyAI::runAnim)
      .field("animatorss", &EnemyAI::animatorss)
      .field("playerDamage", &EnemyAI::playerDamage)
      .field("isDie", &EnemyAI::isDie)
      .field("health", &EnemyAI::health)
      .op("HealthManager", &EnemyAI::HealthManager)
      .op("Attack", &EnemyAI::Attack)
      .op("bitesound", &EnemyAI::bitesound)
      .op("diesound", &EnemyAI::diesound)
      .op("idle", &EnemyAI::idle);
}

void EnemyAI::onStart() {
  // The flag belongs to the class and outlasts a single creature; left true, it would wake new
  // ones at once.
  allcome = false;
  isfire = false;
  instance = this;
  anim = object().getComponent<fo::ClipPlayer>();
}

void EnemyAI::onTick() {
  if (levelWon() || isDie) return;
  // Distances on the ground: the player's object stands at eye height.
  const fo::Vec3 target = player->transform().position();
  // Once allcome is true the distance no longer counts, so the player cannot shake them off by
  // backing away. A distant shot also wakes all: isfire lets its target through to set allcome.
  if (!(fo::math::groundDistance(target, enemy->transform().position()) <= static_cast<float>(activationDist) ||
        isfire || allcome))
    return;
  allcome = true;
  faceYaw(kTurnRate * engine().delta());
  if (fo::math::groundDistance(target, enemy->transform().position()) > static_cast<float>(attackDist)) {
    transform().translate(fo::math::kForward * kChargeStep);
    playClip(runAnim);
    if (animatorss) animatorss->setBool("run", true);
    faceYaw(1);
  } else {
    faceYaw(1);
    Attack();
  }
}

// Turns the body by a share of the remaining angle: 0.5 covers half of it, 1 faces the player at
// once. Pitch and roll are set to 0, so a player standing higher does not tilt the creature.
void EnemyAI::faceYaw(float fraction) {
  fo::Transform& body = enemy->transform();
  const fo::Vec3 to = player->transform().position() - body.position();
  const fo::Quat look = fo::math::slerp(body.rotation(), fo::math::lookRotation(to), fraction);
  body.setEulerAngles({0, fo::math::toEuler(look).y, 0});
}

// Also registered as an operation, so it repeats the win and death checks that onTick has already
// made.
void EnemyAI::Attack() {
  if (levelWon()) return;
  if (isDie) {
    if (MyEnemy* m = MyEnemy::instance.get())
      if (fo::Object* flash = m->muzzle.get()) flash->setActive(false);
    return;
  }
  playClip(attackAnim);
  if (animatorss) animatorss->setBool("attack", true);
  playerDamage->ApplyDamage(kBiteDamage);
  if (auto* body = object().getComponent<fo::RigidBody>())
    body->constraints = fo::FreezePosition | fo::FreezeRotation;
}

// From 50 health at 10 a hit, the fifth hit kills. The early return for the dead keeps the kill
// count and the death sound to once per creature.
void EnemyAI::HealthManager() {
  if (isDie) return;
  isfire = true;
  health -= kHitDamage;
  if (health > 0) return;
  health = 0;
  isDie = true;
  ++KillEnemey::KillEnmey;
  diesound();
  playClip(idleAnim);
}

void EnemyAI::playClip(const std::string& name) {
  if (fo::ClipPlayer* p = anim.get()) p->play(name);
}

void EnemyAI::bitesound() { audio->playOneShot(clip, 1); }
void EnemyAI::diesound() { audio->playOneShot(clip1, 1); }
void EnemyAI::idle() { audio->playOneShot(clip2, 2.5f); }

}  // namespace game
