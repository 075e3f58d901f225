/*
 * Sets a soldier up, keeps its line-of-sight flag fresh and picks the step it takes each frame.
 * Creation finds the player, sounds and waypoints by tag or name, draws the drop, and starts the
 * sight routine and the timer that ends a sniper's opening patrol. From then on the routine writes
 * isPlayerVisible and the engagement steps read it, so a decision can rest on a look about a
 * quarter second old. Those steps reach the animation through playAction, whichever of the two
 * players the soldier has.
 */
#include "game/enemies/enemy_ai_manager.h"

#include <cmath>
#include <cstdint>

#include "game/flow/level_catalogue.h"
#include "game/menus/level_selection_shooting.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/physics_system.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {

// BasicPatrolling wraps its index with a literal 4, so the two must change together.
constexpr size_t kWaypoints = 4;

struct ActionNames {
  const char* clip;   // clip player
  const char* state;  // animator; nullptr: none
};

// Rows are indexed by the value of Action and must keep its order. Death has no animator state, so
// a soldier driven by an animator ignores that request.
constexpr ActionNames kActionNames[] = {
    {"idle", "Idle"}, {"Walk", "Walk"}, {"Run", "RunAim"}, {"fire", "StandingFire"}, {"death", nullptr},
};

// The result is empty when the object or its component is absent; the hit and death code tests
// these sounds before playing them.
template <class T>
fo::Ref<T> componentOnNamed(fo::Engine& e, const char* name) {
  fo::Object* o = e.findByName(name);
  return o ? fo::Ref<T>(o->getComponent<T>()) : fo::Ref<T>();
}

// Depth first: one child's whole subtree is searched before the next sibling, and the first match
// wins. The root's own name is not tested.
fo::Object* descendantNamed(fo::Object& root, std::string_view name) {
  for (fo::Object* c : root.children()) {
    if (c->name() == name) return c;
    if (fo::Object* deeper = descendantNamed(*c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

void EnemyAIManager::describe(fo::TypeBuilder<EnemyAIManager>& t) {
  using M = EnemyAIManager;
  // The strings given to schedule and cancel match operation names registered here; renaming one
  // means changing both places.
  t.name("EnemyAIManager")
      .field("agent", &M::agent)
      .field("animation", &M::animation)
      .field("animator", &M::animator)
      .field("isPatrol", &M::isPatrol)
      .field("isStanding", &M::isStanding)
      .field("isSound", &M::isSound)
      .field("isAttackOnDeath", &M::isAttackOnDeath)
      .field("isShootAbleDistance", &M::isShootAbleDistance)
      .field("isCanShoot", &M::isCanShoot)
      .field("delayForShoot", &M::delayForShoot)
      .field("enemyHealth", &M::enemyHealth)
      .field("movementStringPoint", &M::movementStringPoint)
      .field("healthText", &M::healthText)
      .field("healthSlider", &M::healthSlider)
      .field("bullets", &M::bullets)
      .field("muzzle", &M::muzzle)
      .field("bulletShell", &M::bulletShell)
      .field("shootPoint", &M::shootPoint)
      .field("shellPoint", &M::shellPoint)
      .field("bodyShotObject", &M::bodyShotObject)
      .field("armsShotObject", &M::armsShotObject)
      .field("legsShotObject", &M::legsShotObject)
      .field("headShotObject", &M::headShotObject)
      .field("gun", &M::gun)
      .field("moveWithEnemy", &M::moveWithEnemy)
      .field("isReloadAble", &M::isReloadAble)
      .field("isDamageAble", &M::isDamageAble)
      .field("totalBullet", &M::totalBullet)
      .field("instantiateGun", &M::instantiateGun)
      .field("instantiateCash", &M::instantiateCash)
      .field("instantiateBullets", &M::instantiateBullets)
      .field("instantiateHealth", &M::instantiateHealth)
      .field("instantiateGranade", &M::instantiateGranade)
      .field("instantiateGold", &M::instantiateGold)
      .field("skinnedMeshRendrr", &M::skinnedMeshRendrr)
      .field("greenTeam", &M::greenTeam)
      .field("redTeam", &M::redTeam)
      .field("normalTexture", &M::normalTexture)
      .field("pointOut", &M::pointOut)
      .field("gunfire", &M::gunfire)
      .op("CheckForIsFiring", &M::CheckForIsFiring)
      .op("LookAtPlayer", &M::LookAtPlayer)
      .op("InstantiateBullets", &M::InstantiateBullets)
      .op("HealthManager", &M::HealthManager);
}

void EnemyAIManager::onCreate() {
  isDead = false;
  totalBulletsToDie = kUnhitBudget;
  // Drawn once at creation, so dropNumber already tells what the death will leave.
  randomOnObject = fo::random().range(0, kDropKinds - 1);

  fo::Engine& e = engine();
  // playerPosition reads through Player without a test, so the engagement steps need a tagged
  // player in the scene.
  Player = e.findWithTag("Player");
  if (Player) player_ = Player->getComponent<fo::PlayerController>();
  lookAtPoint = e.findByName("LookAtPoint");
  headShot = componentOnNamed<fo::AudioSource>(e, "HeaaadShot");
  bodyShot = componentOnNamed<fo::AudioSource>(e, "bodyShot");
  death = componentOnNamed<fo::AudioSource>(e, "Death");

  // Both lists get all four entries whatever the names yield, which keeps patrol indices valid; a
  // name that finds nothing leaves an empty entry.
  movementPoints.assign(kWaypoints, {});
  movementPointsDistance.assign(kWaypoints, 0);
  for (size_t k = 0; k < kWaypoints && k < movementStringPoint.size(); ++k) {
    movementPoints[k] = e.findByName(movementStringPoint[k]);
    if (!movementPoints[k])
      fo::log::error("EnemyAIManager at ", object().path(), ": level ", LevelSelectionShooting::levelNumber,
                     " has no waypoint ", k, " \"", movementStringPoint[k], "\"; the patrol skips it");
  }

  currentBullets = totalBullet;
  isCheckingWait = false;
  // Each soldier draws its own wait, so snipers created together need not leave their patrol
  // together. The timer runs on every level, though only SniperLevelBehaviour reads the flag it
  // sets.
  schedule("CheckForIsFiring", static_cast<float>(fo::random().range(kSniperWaitMin, kSniperWaitMax)));

  if (animation) {
    animation->play(kActionNames[static_cast<int>(Action::Idle)].clip);
  } else if (animator) {
    animator->play(kActionNames[static_cast<int>(Action::Idle)].state);
    head = descendantNamed(animator->object(), "Head");
  }
  startRoutine("FOVRoutine", FOVRoutine());
}

// Hashes the spawn cell, so the same place always gives the same share. The remainder 0..1023 is
// raised by 1 to keep the share above 0: a remainder of 511 gives 512 / 1024 = 0.5, a wait of
// 0.125 seconds.
float EnemyAIManager::sightShare(fo::Vec3 spawn) {
  // Goes through a signed integer because converting a negative float straight to unsigned is
  // undefined. For v = -0.1 the floor of -0.4 is -1, which then wraps in a defined way.
  const auto cell = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v * 4))); };
  uint32_t h = cell(spawn.x) * 73856093u ^ cell(spawn.z) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 1024u + 1u) / 1024.0f;
}

// The player counts as visible only when it is the first thing the ray meets; a wall in between
// clears the flag. A ray that meets nothing leaves the flag as it was.
void EnemyAIManager::look() {
  fo::PhysicsSystem* world = fo::PhysicsSystem::of(engine());
  fo::Object* eye = pointOut.get();
  if (!eye || !world) return;
  racy = {eye->transform().position(), eye->transform().forward()};
  // The soldier's own hit colliders sit round the eye; they are not what it looks at.
  fo::RayHit h;
  if (world->raycast(racy.origin, racy.direction, h, fo::physics::kInfinity, fo::physics::kDefaultMask, &object())) {
    hit = h;
    isPlayerVisible = h.object->compareTag("Player");
  }
}

fo::Routine EnemyAIManager::FOVRoutine() {
  // Soldiers placed on the same frame would all look on the same frames: a
  // thousand rays in one frame, none in the next. Each looks at once, then
  // first waits its own share of the period, so the rays spread over the
  // frames and every soldier still looks once a period.
  look();
  // With a share of 0.5 the looks fall at about 0, 0.125, 0.375 and 0.625 seconds.
  co_await fo::wait(wait * sightShare(transform().position()));
  for (;;) {
    look();
    co_await fo::wait(wait);
  }
}

// The order of the tests sets the priority: a dead player sends even snipers back to patrol, and
// sniper levels bypass the template flags and the budget. When both flags are set, isPatrol wins.
void EnemyAIManager::onTick() {
  if (playerIsDead()) {
    BasicPatrolling();
    return;
  }
  if (levels::isSniperLevel(LevelSelectionShooting::levelNumber)) {
    SniperLevelBehaviour();
    return;
  }
  if (!isPatrol && !isStanding) return;
  if (totalBulletsToDie > 0) {
    if (isPatrol)
      ShootPlayer();
    else
      ShootPlayerForIdle();
  } else if (fo::Object* m = muzzle.get()) {
    if (auto* flash = m->getComponent<fo::ParticleSystem>()) flash->stop();
  }
}

void EnemyAIManager::CheckForIsFiring() { isCheckingWait = true; }

// Writes four entries without a size check, so onCreate must have sized the list first. The index
// returns to 0 because the old one referred to the replaced waypoints.
void EnemyAIManager::followRoute(const fo::Object& route) {
  for (size_t k = 0; k < kWaypoints; ++k) movementPoints[k] = route.child(k);
  moveTowardPoint = 0;
}

void EnemyAIManager::LookAtPlayer() { transform().turnToward(lookAtPoint->transform().position()); }

// The clip player takes precedence, as it does in onCreate; with neither player set the request is
// dropped.
void EnemyAIManager::playAction(Action a) {
  const ActionNames& n = kActionNames[static_cast<int>(a)];
  if (animation)
    animation->play(n.clip);
  else if (animator && n.state)
    animator->play(n.state);
}

// A player without a controller counts as alive.
bool EnemyAIManager::playerIsDead() const {
  const fo::PlayerController* p = player_.get();
  return p && p->dead;
}

}  // namespace game
