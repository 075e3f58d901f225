#pragma once
// What the gun asks of an enemy it hits: its health, one region flag, the
// health step that applies that region's damage, whether it is dead and the
// label that shows its health. The soldier and the zombie derive from this
// next to fo::Component; the gun finds it with getComponent, which
// cross-casts, so the gun never includes an enemy's header.
namespace fo {
class Object;
}

namespace game {

enum class HitRegion { Head, Body, Arms, Legs };

class EnemyHitTarget {
 public:
  virtual ~EnemyHitTarget() = default;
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
};

}  // namespace game
