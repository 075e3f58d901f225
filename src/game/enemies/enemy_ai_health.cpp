// A soldier's hits and death: the region table by mode, pop-ups, sounds, the
// health bar, death counted once, the reinforcement request, the drop, the
// ragdoll and the thrown gun.
#include <cmath>

#include "game/enemies/death_drop.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/outline.h"
#include "game/enemies/reinforcement.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

enum class Region { Head, Body, Arms, Legs };

struct RegionHit {
  float health;  // hit points lost
  float budget;  // alert budget lost
  float bar;     // health bar lowered by, times the time scale
  fo::TemplateRef EnemyAIManager::*popup;  // nullptr: the head-shot animator
  fo::Vec3 offset;  // of the pop-up from the anchor, world axes
};

// Rows by region; [0] mode 1, [1] every other mode.
const RegionHit kHits[4][2] = {
    {{100, 5, 1, nullptr, {}}, {100, 5, 1, nullptr, {}}},
    {{20, 1, 0.2f, &EnemyAIManager::bodyShotObject, {0.5f, -1, 0}},
     {10, 0.5f, 0.1f, &EnemyAIManager::bodyShotObject, {0.5f, -1, 0}}},
    {{10, 0.5f, 0.1f, &EnemyAIManager::bodyShotObject, {0.5f, -1, -0.3f}},
     {5, 0.3f, 0.07f, &EnemyAIManager::bodyShotObject, {0.5f, -1, -0.3f}}},
    {{10, 0.5f, 0.1f, &EnemyAIManager::legsShotObject, {0.5f, -2, -0.6f}},
     {5, 0.1f, 0.05f, &EnemyAIManager::legsShotObject, {0.5f, -2, -0.6f}}},
};

constexpr float kRagdollMass = 10;
// Linear and angular damping of the ragdoll as a rate: speed falls by e^-10
// each second. RigidBody takes damping as the fraction of speed lost per
// second (0..1, where 1 takes all speed away every step): handed 10, it was
// clamped to 1 and the bones crept down at one step's worth of gravity
// (0.16 m/s) instead of falling.
constexpr float kRagdollDampingRate = 10;  // per second
constexpr float kGunThrow = 5000;  // times the frame's delta time, along world forward
constexpr int kScorePerKill = 250;
constexpr float kPopupLife = 1;  // seconds a hit pop-up stays

void hide(fo::Object* o) {
  if (o) o->setActive(false);
}

}  // namespace

void EnemyAIManager::HealthManager() {
  const bool flags[4] = {isHeadShot, isBodyShot, isArmsShot, isLegsShot};
  int region = -1;
  for (int r = 0; r < 4 && region < 0; ++r)
    if (flags[r]) region = r;

  if (region >= 0 && !ince) {
    const RegionHit& row = kHits[region][MainMenuShooting::modeNum == 1 ? 0 : 1];
    enemyHealth -= row.health;
    totalBulletsToDie -= row.budget;
    if (healthSlider) healthSlider->value -= row.bar * engine().timeScale();
    if (fo::Animator* anchor = headShotObject.get()) {
      if (!row.popup) {
        anchor->setEnabled(true);
      } else if (const fo::TemplateRef& popup = this->*row.popup) {
        const fo::Transform& at = anchor->transform();
        if (fo::Object* shown = engine().instantiate(popup, at.position() + row.offset, at.rotation()))
          engine().destroy(shown, kPopupLife);
      }
    }
    if (static_cast<Region>(region) == Region::Head) {
      if (headShot) headShot->play();
    } else if (bodyShot && !bodyShot->isPlaying()) {
      bodyShot->play();
    }
  }
  if (enemyHealth <= 0 && !ince) {  // a late hit on the dead must not leave a second pickup
    enemyHealth = 0;
    if (death) death->play();
    die();
  }
  showHealth();
  isHeadShot = isBodyShot = isArmsShot = isLegsShot = false;
}

void EnemyAIManager::die() {
  if (!ince) countDeath();
  dropPickup();
  fo::NavAgent* nav = agent.get();
  if (nav) nav->isStopped = true;
  setEnabled(false);
  if (nav) nav->setEnabled(false);
  if (animation)
    animation->setEnabled(false);
  else if (animator)
    animator->setEnabled(false);
  setRigidbodyState(false);
  setColliderState(true);
  throwGun();
  if (Outline* o = object().getComponent<Outline>()) o->setEnabled(false);
  if (healthText) hide(&healthText->object());
  if (healthSlider) hide(&healthSlider->object());
  cancel("InstantiateBullets");
  engine().destroy(&object(), kRemoveAfterDeath);
  if (animation) playAction(Action::Death);
}

void EnemyAIManager::countDeath() {
  gamecontroller* level = gamecontroller::instance.get();
  if (level) level->killed_ += kScorePerKill;
  --gamecontroller::total_;
  isDead = true;
  if (level) level->CheckIfLevelIsCompleted();
  ince = true;
  if (gamecontroller::total_ <= 1) reinforcement::request(LevelSelectionShooting::levelNumber);
}

void EnemyAIManager::dropPickup() {
  const DropTemplates drops = {&instantiateGold, &instantiateCash, &instantiateGun, &instantiateHealth,
                               &instantiateBullets};
  leaveDrop(engine(), randomOnObject, drops, transform().position());
}

void EnemyAIManager::throwGun() {
  fo::Object* g = gun.get();
  if (!g) return;
  auto* body = g->getComponent<fo::RigidBody>();
  if (!body) body = &g->addComponent<fo::RigidBody>();
  body->isKinematic = false;
  body->addForce(fo::math::kForward * (kGunThrow * engine().delta()));
}

void EnemyAIManager::setRigidbodyState(bool state) {
  static const float damping = 1 - std::exp(-kRagdollDampingRate);  // lost per second
  if (fo::Ragdoll* rig = object().getComponent<fo::Ragdoll>(); rig && !state) {
    rig->goLimp(kRagdollMass, damping, damping);
    return;
  }
  for (fo::RigidBody* b : object().getComponentsInChildren<fo::RigidBody>()) {
    b->isKinematic = state;
    b->mass = kRagdollMass;
    b->drag = damping;
    b->angularDrag = damping;
  }
}

void EnemyAIManager::setColliderState(bool state) {
  for (fo::Collider* c : object().getComponentsInChildren<fo::Collider>()) c->setEnabled(state);
}

}  // namespace game
