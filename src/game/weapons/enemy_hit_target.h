#pragma once
// What the gun asks of an enemy it hits: its health, one region flag, the
// health step that applies that region's damage, whether it is dead and the
// label that shows its health. The soldier and the zombie derive from this
// next to fo::Component; the gun finds it with getComponent, which
// cross-casts, so the gun never includes an enemy's header.
#include <algorithm>
#include <vector>

namespace fo {
class Object;
}

namespace game {

enum class HitRegion { Head, Body, Arms, Legs };

class EnemyHitTarget {
 public:
  EnemyHitTarget() { made_.push_back(this); }
  virtual ~EnemyHitTarget() { std::erase(made_, this); }
  EnemyHitTarget(const EnemyHitTarget&) = delete;
  EnemyHitTarget& operator=(const EnemyHitTarget&) = delete;
  // Every enemy that exists, of every engine, active or not, in the order
  // they were made: what looks for enemies (the mini map) starts here
  // rather than from a walk over every object of the scene.
  static const std::vector<EnemyHitTarget*>& made() { return made_; }

  virtual float hitHealth() const = 0;           // the enemy's enemyHealth
  virtual void markHitRegion(HitRegion r) = 0;   // raises isHeadShot / isBodyShot / isArmsShot / isLegsShot
  // Applies the damage of the raised region and clears the flags; at 0 or
  // less health it sets the health to 0 and starts the death.
  virtual void HealthManager() = 0;
  virtual bool hitTargetDead() const = 0;        // isDead (soldier) / isDied (zombie)
  virtual fo::Object* healthLabel() const = 0;   // the object of healthText; nullptr for none
  // Set pieces (the stag, the vehicles) belong to their scene: their kills
  // raise no kill or shot counters of the level.
  virtual bool countsAsLevelEnemy() const { return true; }

 private:
  static inline std::vector<EnemyHitTarget*> made_;
};

}  // namespace game
