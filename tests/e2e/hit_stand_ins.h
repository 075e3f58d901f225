#pragma once
// The soldier's and zombie's side of the gun's hit contract, standing in
// until EnemyAIManager and skeletonControll derive from EnemyHitTarget
// themselves: each forwards to the enemy's own region flags and its own
// HealthManager, exactly as the gun would call them. A frame hook puts one
// on every enemy that lacks the interface (the soldier's root; every
// collider of a zombie, where the gun looks in zombie mode), and stops
// mattering the day the enemies answer the gun on their own.
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/skeleton_controll.h"
#include "game/weapons/enemy_hit_target.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace game::test {

class SoldierHitStandIn : public fo::Component, public EnemyHitTarget {
 public:
  fo::Ref<EnemyAIManager> soldier;
  static void describe(fo::TypeBuilder<SoldierHitStandIn>& t) { t.name("SoldierHitStandIn"); }
  float hitHealth() const override { return soldier ? soldier->enemyHealth : 0; }
  void markHitRegion(HitRegion r) override {
    if (!soldier) return;
    soldier->isHeadShot = r == HitRegion::Head;
    soldier->isBodyShot = r == HitRegion::Body;
    soldier->isArmsShot = r == HitRegion::Arms;
    soldier->isLegsShot = r == HitRegion::Legs;
  }
  void HealthManager() override {
    if (soldier) soldier->HealthManager();
  }
  bool hitTargetDead() const override { return !soldier || soldier->isDead; }
  fo::Object* healthLabel() const override {
    return soldier && soldier->healthText ? &soldier->healthText->object() : nullptr;
  }
};

class ZombieHitStandIn : public fo::Component, public EnemyHitTarget {
 public:
  fo::Ref<skeletonControll> zombie;
  static void describe(fo::TypeBuilder<ZombieHitStandIn>& t) { t.name("ZombieHitStandIn"); }
  float hitHealth() const override { return zombie ? zombie->enemyHealth : 0; }
  void markHitRegion(HitRegion) override {
    if (zombie) zombie->isBodyShot = true;
  }
  void HealthManager() override {
    if (zombie) zombie->HealthManager();
  }
  bool hitTargetDead() const override { return !zombie || zombie->isDied; }
  fo::Object* healthLabel() const override { return nullptr; }
};

class HitStandIns : public fo::EngineSystem {
 public:
  explicit HitStandIns(fo::Engine& e) : engine_(e) { e.addSystem(this, 50); }
  ~HitStandIns() override { engine_.removeSystem(this); }
  HitStandIns(const HitStandIns&) = delete;
  HitStandIns& operator=(const HitStandIns&) = delete;

  void onFrame(float) override {
    for (EnemyAIManager* s : engine_.findComponents<EnemyAIManager>()) {
      if (dynamic_cast<EnemyHitTarget*>(s) || s->object().getComponent<EnemyHitTarget>()) continue;
      s->object().addComponent<SoldierHitStandIn>().soldier = s;
    }
    for (skeletonControll* z : engine_.findComponents<skeletonControll>()) {
      if (dynamic_cast<EnemyHitTarget*>(z)) continue;
      for (fo::Collider* c : z->object().getComponentsInChildren<fo::Collider>(true))
        if (!c->object().getComponent<EnemyHitTarget>())
          c->object().addComponent<ZombieHitStandIn>().zombie = z;
    }
  }

 private:
  fo::Engine& engine_;
};

}  // namespace game::test
