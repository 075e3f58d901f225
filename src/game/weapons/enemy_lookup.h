#pragma once
// Where the gun finds the enemy behind a hit collider: a soldier answers on
// the root of its rig, a zombie (mode 3) on the collider's own object.
#include "game/menus/main_menu_shooting.h"
#include "game/weapons/enemy_hit_target.h"
#include "platform/engine/object.h"

namespace game {

inline fo::Object& rootOf(fo::Object& o) {
  fo::Object* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

// The enemy hit through `hitObject`; nullptr when it belongs to none.
inline EnemyHitTarget* enemyBehind(fo::Object& hitObject) {
  fo::Object& owner = MainMenuShooting::modeNum == 3 ? hitObject : rootOf(hitObject);
  return owner.getComponent<EnemyHitTarget>();
}

}  // namespace game
