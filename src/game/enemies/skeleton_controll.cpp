/*
 * Runs one zombie through its life. ResetEnemyDaata finds the player and restores health,
 * collider, agent and bar, so it has to come before the first tick that chases or strikes. Each
 * tick then either runs at the player or attacks, by distance. HealthManager takes one hit and
 * calls die when health runs out, and isDied stops both ticks and further hits until the next
 * reset.
 */
#include "game/enemies/skeleton_controll.h"

#include "game/enemies/death_drop.h"
#include "game/enemies/outline.h"
#include "game/flow/gamecontroller.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"

namespace game {

void skeletonControll::describe(fo::TypeBuilder<skeletonControll>& t) {
  using S = skeletonControll;
  t.name("skeletonControll")
      .field("agent", &S::agent)
      .field("animat", &S::animat)
      .field("animatoor", &S::animatoor)
      .field("healthSlider", &S::healthSlider)
      .field("death", &S::death)
      .field("headShotObject", &S::headShotObject)
      .field("instantiateGun", &S::instantiateGun)
      .field("instantiateCash", &S::instantiateCash)
      .field("instantiateBullets", &S::instantiateBullets)
      .field("instantiateHealth", &S::instantiateHealth)
      .field("instantiateGranade", &S::instantiateGranade)
      .field("instantiateGold", &S::instantiateGold)
      .field("mapMarrrker", &S::mapMarrrker)
      .field("capColl", &S::capColl)
      .op("HealthManager", &S::HealthManager)
      .op("die", &S::die)
      .op("ResetEnemyDaata", &S::ResetEnemyDaata);
}

void skeletonControll::ResetEnemyDaata() {
  isBodyShot = isSound = isAttackOnDeath = isShootAbleDistance = false;
  enemyHealth = 100;
  // The pickup is settled here, at the start of a life; die only hands the number to leaveDrop.
  randomOnObject = fo::random().range(0, 4);

  Player = engine().findWithTag("Player");
  play("idle break02");
  hp = Player ? Player->getComponent<fo::PlayerController>() : nullptr;
  isDied = false;
  // The collider, the agent and the bar's frame are all switched off by die, so a zombie used
  // again needs each of them switched back on.
  if (capColl) capColl->setEnabled(true);
  if (fo::NavAgent* a = agent.get()) {
    a->setEnabled(true);
    a->resetPath();
  }
  // The image tagged "fill" is drained when this zombie strikes the player; healthSlider is the
  // zombie's own bar.
  fo::Object* fill = engine().findWithTag("fill");
  fillObject = fill ? fill->getComponent<fo::Image>() : nullptr;
  if (fo::Image* bar = healthSlider.get()) {
    if (fo::Object* frame = bar->object().parent()) frame->setActive(true);
    bar->setFillAmount(1);
  }
  if (headShotObject) headShotObject->setEnabled(false);
}

void skeletonControll::onTick() {
  // A zombie stops in its last action once the player is dead.
  const fo::PlayerController* player = hp.get();
  if (isDied || (player && player->hitPoints <= 0)) return;
  ShootPlayerForIdle();
}

// Chases while the straight distance is above kChaseBeyond, and otherwise attacks on the spot.
// Exactly at kChaseBeyond it attacks.
void skeletonControll::ShootPlayerForIdle() {
  const fo::Vec3 target = Player->transform().position();
  currentDistance = glm::distance(transform().position(), target);
  if (currentDistance > kChaseBeyond) {
    // Set anew on each chasing tick, so the path follows a moving player.
    agent->setDestination(target);
    play("run");
    transform().turnToward(target);
    return;
  }
  play("attack double");
  // The strike's reach is measured on the ground: the "Player" object
  // stands at eye height, and a zombie halted 3 m from it stands some 2.5 m
  // from his feet, well within reach of him.
  if (fo::math::groundDistance(transform().position(), target) <= kStrikeReach && hp) {
    hp->ApplyDamage(kStrikeDamage);
    if (fo::Image* bar = fillObject.get()) bar->setFillAmount(bar->fillAmount() - kStrikeDamage * engine().timeScale());
  }
  if (fo::NavAgent* a = agent.get()) {
    // Dropping the path as well keeps the agent from walking on to the last destination while it
    // attacks.
    a->isStopped = true;
    a->resetPath();
  }
}

// One call is one hit: the bar and enemyHealth each fall by their own constant, and the two are
// not derived from each other.
void skeletonControll::HealthManager() {
  if (isDied) return;  // a second death would leave a second pickup
  if (healthSlider) healthSlider->setFillAmount(healthSlider->fillAmount() - kHitBar * engine().timeScale());
  enemyHealth -= kHitDamage;
  if (enemyHealth <= 0) {
    play("die02");
    // Health ends at exactly 0 even when the last hit takes more than was left.
    enemyHealth = 0;
    if (death) death->play();
    die();
  }
}

// Can be called by name as well as from HealthManager. The isDied block runs once per life, but
// the steps after it, the drop among them, run on every call, so callers check isDied first.
void skeletonControll::die() {
  if (capColl) capColl->setEnabled(false);
  if (!isDied) {
    if (fo::Object* marker = mapMarrrker.get()) marker->setActive(false);
    // Lowered before the completion check, so that check already counts this zombie as gone.
    --gamecontroller::total_;
    if (gamecontroller* level = gamecontroller::instance.get()) level->CheckIfLevelIsCompleted();
    isDied = true;
    if (headShotObject) headShotObject->setEnabled(true);
  }
  const DropTemplates drops = {&instantiateGold, &instantiateCash, &instantiateGun, &instantiateHealth,
                               &instantiateBullets};
  leaveDrop(engine(), randomOnObject, drops, transform().position());
  if (fo::NavAgent* a = agent.get()) {
    a->isStopped = true;
    a->setEnabled(false);
  }
  // Disabling the component is what takes the line off the model, through its onDisable.
  if (Outline* o = object().getComponent<Outline>()) o->setEnabled(false);
  // Hides the parent frame, not just the bar, so no empty frame stays over the body.
  if (healthSlider)
    if (fo::Object* frame = healthSlider->object().parent()) frame->setActive(false);
  play("die02");
}

// Does nothing when no player for the clips is set, so callers need no check.
void skeletonControll::play(const char* clip) {
  if (animat) animat->play(clip);
}

}  // namespace game
