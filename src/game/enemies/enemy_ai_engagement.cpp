// The soldier's per-frame steps: patrol, the sniper's step, the patrol and
// standing engagement tables and the standing watch. Most orders repeat every
// frame while their row holds; the agent and the animation take a repeated
// request for what they already do as "go on".
#include <charconv>

#include "game/enemies/enemy_ai_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace game {

// Each frame under this order queues one more shot step, delayed by what is left of the countdown.
// cancelLook drops a turn that chaseUnseen may have left pending.
void EnemyAIManager::openFire(float speed, bool clearPath, bool cancelLook) {
  playAction(Action::Fire);
  agent->isStopped = true;
  if (clearPath) agent->resetPath();
  schedule("InstantiateBullets", waitTime);
  agent->speed = speed;
  if (cancelLook) cancel("LookAtPlayer");
}

// Used within range when the sight flag is down. Shot steps still queued by openFire are
// cancelled, or they would go off during the run.
void EnemyAIManager::chaseUnseen() {
  agent->setDestination(playerPosition());
  playAction(Action::Run);
  agent->speed = 4;
  cancel("InstantiateBullets");
  schedule("LookAtPlayer", kLookDelay);
}

void EnemyAIManager::runIn(float speed) {
  agent->resetPath();
  agent->setDestination(playerPosition());
  playAction(Action::Run);
  cancel("InstantiateBullets");
  agent->speed = speed;
}

void EnemyAIManager::showHealth() {
  // Called every frame; the label is written again only when the health moved.
  if (!healthText || enemyHealth == shownHealth_) return;
  shownHealth_ = enemyHealth;
  char buf[32];
  // to_chars writes no terminating zero, so the text's length comes from the end pointer it
  // returns.
  const auto r = std::to_chars(buf, buf + sizeof buf, enemyHealth);
  healthText->setText(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// Walks the waypoints in a ring, 0, 1, 2, 3 and back to 0. A missing waypoint or an arrival only
// moves the index on; the walk to the next point is ordered in the following frame.
void EnemyAIManager::BasicPatrolling() {
  const auto k = static_cast<size_t>(moveTowardPoint);
  fo::Object* point = k < movementPoints.size() ? movementPoints[k].get() : nullptr;
  const int next = (moveTowardPoint + 1) % 4;
  if (!point) {  // reported at creation; the patrol walks the waypoints it has
    moveTowardPoint = next;
    return;
  }
  const fo::Vec3 target = point->transform().position();
  if (moveTowardPoint == 1) transform().turnToward(target);
  const float d = glm::distance(transform().position(), target);
  // k is valid here as well: onCreate gives both lists the same length.
  movementPointsDistance[k] = d;
  if (d <= kWaypointReached) {
    moveTowardPoint = next;
    return;
  }
  agent->setDestination(target);
  playAction(Action::Walk);
}

// Patrols until CheckForIsFiring sets isCheckingWait, then closes to 65 units and fires. Neither
// the sight flag nor the alert budget is consulted.
void EnemyAIManager::SniperLevelBehaviour() {
  if (!isCheckingWait) {
    BasicPatrolling();
    return;
  }
  currentDistance = glm::distance(transform().position(), playerPosition());
  if (currentDistance > kSniperRange) {
    agent->resetPath();
    agent->setDestination(playerPosition());
    playAction(Action::Run);
    cancel("InstantiateBullets");
  } else {
    playAction(Action::Fire);
    agent->isStopped = true;
    schedule("InstantiateBullets", waitTime);
  }
  showHealth();
}

// With isCanShoot the soldier runs in from any distance beyond 18. Without it, an unhit soldier
// patrols at 30 units and walks in at 3 from 20; after one hit it runs in at 6 from either
// distance.
void EnemyAIManager::ShootPlayer() {
  const float d = currentDistance = glm::distance(transform().position(), playerPosition());
  const float b = totalBulletsToDie;
  const bool v = isPlayerVisible;
  if (isCanShoot) {
    if (d > kFireRange)
      runIn(6);
    else if (v)
      openFire(3.5f, false, true);
    else
      chaseUnseen();
  } else {
    // The exact comparison works because the budget is assigned from this same constant and a hit
    // subtracts from it.
    if (d > kPatrolAlertRange && b == kUnhitBudget) {
      BasicPatrolling();
    } else if (d > kFireRange) {
      agent->setDestination(playerPosition());
      const bool hurt = b < kUnhitBudget;
      playAction(hurt ? Action::Run : Action::Walk);
      agent->speed = hurt ? 6.0f : 3.0f;
      cancel("InstantiateBullets");
    } else if (v) {
      openFire(3.5f, true, true);
    } else {
      chaseUnseen();
    }
  }
  showHealth();
}

void EnemyAIManager::ShootPlayerForIdle() {
  const float d = currentDistance = glm::distance(transform().position(), playerPosition());
  if (!isCanShoot) {
    // IdleStanding reads currentDistance rather than measuring again, so the distance must be
    // stored first.
    IdleStanding();
  } else if (d > kFireRange && totalBulletsToDie == kUnhitBudget) {
    // Only an unhit soldier runs in here. Once hit, it fires from beyond 18 units too if it sees
    // the player.
    agent->resetPath();
    agent->setDestination(playerPosition());
    playAction(Action::Run);
    agent->speed = 5.5f;
    transform().turnToward(lookAtPoint->transform().position());
    cancel("InstantiateBullets");
  } else if (isPlayerVisible) {
    openFire(3.5f, true, true);
  } else {
    chaseUnseen();
  }
  showHealth();
}

// At 30 units an unhit soldier stays put, while one with a budget of 4 runs in. At 40 units that
// same soldier gets no new order, being outside the run-in range. With a budget of 1 or less it
// again reacts only below 25 units.
void EnemyAIManager::IdleStanding() {
  const float d = currentDistance;
  const bool hurtLightly = totalBulletsToDie > 1 && totalBulletsToDie < kUnhitBudget;
  if (!hurtLightly && d >= kPatrolAlertRange) return;
  if (d > kFireRange && d <= kStandingRunInRange) {
    runIn(6.5f);
  } else if (d <= kFireRange) {
    if (isPlayerVisible)
      openFire(4, true, false);
    else
      chaseUnseen();
  }
}

}  // namespace game
