// HitObject: the push, the layer damage receivers, and region damage on the
// game's own enemies with the consequences of a kill.
#include <array>
#include <string_view>

#include "game/flow/gamecontroller.h"
#include "game/flow/progress.h"
#include "game/weapons/enemy_lookup.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/fps/character_receiver.h"
#include "platform/fps/explosive_receiver.h"
#include "platform/fps/impact_effects.h"
#include "platform/fps/prop_receivers.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

constexpr float kRemoveKilledAfter = 3;  // seconds
constexpr int kPointsPerKill = 250;
constexpr int kCharacterLayer = 13;

enum class KillCounter { None, Head, Body };

struct RegionRow {
  std::string_view tag;
  HitRegion region;
  bool ownObject;  // the soldier sits on the collider's object, not its root
  fo::Vec3 bloodOffset;
  KillCounter counter;
};

// Tried in this order; the first match is the region of the hit. A kill is
// counted by the region of the killing hit: legs and arms count as body.
constexpr std::array<RegionRow, 5> kRegions = {{
    {"Flesh", HitRegion::Body, true, {0, 1.3f, 0}, KillCounter::None},
    {"Body", HitRegion::Body, false, {0, 0, 0}, KillCounter::Body},
    {"Legs", HitRegion::Legs, false, {0, 0, 0}, KillCounter::Body},
    {"Head", HitRegion::Head, false, {0, 0, 0}, KillCounter::Head},
    {"Arms", HitRegion::Arms, false, {0, 0, 0}, KillCounter::Body},
}};

const RegionRow* regionOf(std::string_view tag) {
  for (const RegionRow& r : kRegions)
    if (r.tag == tag) return &r;
  return nullptr;
}

// The plain receiver the layer names; layer 19 takes the first present of
// breakable, explosive and mine. Characters (layer 13) are told by whom.
fo::DamageReceiver* layerReceiver(const fo::Object& o) {
  switch (o.layer) {
    case 1: return o.getComponent<fo::BreakableReceiver>();
    case 9: return o.getComponent<fo::FallingObjectReceiver>();
    case 19:
      if (auto* r = o.getComponent<fo::BreakableReceiver>()) return r;
      return o.getComponent<fo::ExplosiveReceiver>();  // a mine is an explosive too
    default: return nullptr;
  }
}

}  // namespace

void WeaponBehavior::HitObject(const fo::RayHit& hit, fo::Vec3 direction) {
  // The push is a force spread over one step, so it is scaled by the step.
  if (hit.rigidbody && hit.rigidbody->useGravity)
    hit.rigidbody->addForceAtPosition(static_cast<float>(force) * direction / (engine().time().fixedStep * 100),
                                      hit.point);
  layerDamage(hit, direction);
  regionDamage(hit);
  // Bodies bleed (the region hit does that); everything else a shot strikes
  // takes a mark. A blade leaves none.
  const bool body = regionOf(hit.object->tag) || hit.object->layer == kCharacterLayer;
  if (!body && impacts_ && !isMelee()) impacts_->spawn(hit);
}

void WeaponBehavior::layerDamage(const fo::RayHit& hit, fo::Vec3 direction) {
  const fo::Object& o = *hit.object;
  const float amount = static_cast<float>(damage);
  if (o.layer == kCharacterLayer) {
    if (auto* c = o.getComponent<fo::CharacterDamageReceiver>())
      c->applyDamageFrom(amount, direction, mainCamTransform->transform().position(), &object(), true);
    return;
  }
  if (fo::DamageReceiver* r = layerReceiver(o)) r->ApplyDamage(amount);
}

void WeaponBehavior::regionDamage(const fo::RayHit& hit) {
  const RegionRow* row = regionOf(hit.object->tag);
  if (!row) return;
  const bool zombies = MainMenuShooting::modeNum == 3;
  // A zombie takes every region as a body hit, on the collider's own object.
  EnemyHitTarget* target = zombies || row->ownObject ? hit.object->getComponent<EnemyHitTarget>()
                                                     : enemyBehind(*hit.object);
  // The dead take no more region hits: no blood, no flag, no second kill.
  if (!target || target->hitHealth() <= 0) return;
  target->markHitRegion(zombies ? HitRegion::Body : row->region);
  if (bloodEffect) {
    const fo::Vec3 offset = zombies ? fo::Vec3{0, 1.3f, 0} : row->bloodOffset;
    engine().instantiate(bloodEffect, hit.transform->position() + offset, fo::math::identity());
  }
  target->HealthManager();
  if (target->hitHealth() > 0) return;
  if (!target->countsAsLevelEnemy()) {
    killConsequences(*hit.object, "isDie");
    return;
  }
  ++DieCount;
  if (!zombies) {
    if (row->counter == KillCounter::Head) ++gamecontroller::headShotCounter;
    if (row->counter == KillCounter::Body) ++gamecontroller::bodyShotCounter;
  }
  killConsequences(*hit.object, zombies ? "die02" : "isDie");
}

void WeaponBehavior::killConsequences(fo::Object& hitObject, const char* bannerTrigger) {
  if (gamecontroller* level = gamecontroller::instance.get())
    if (fo::Object* banner = level->bonus.get())
      if (auto* anim = banner->getComponent<fo::Animator>()) anim->setTrigger(bannerTrigger);
  engine().destroy(&hitObject, kRemoveKilledAfter);
  ++Add;
  ++counter;
  progress::addToBalance("totalpoints", kPointsPerKill);
}

}  // namespace game
