/*
 * Adds the enemy component types to the engine's registry in a single call. The name a type goes
 * by is the one its describe method gives, not the one written here.
 */
#include "game/enemies/register_enemies.h"

#include "game/enemies/bullet_forward_movement.h"
#include "game/enemies/enemies_manager.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/kill_enemey.h"
#include "game/enemies/level_enemy_set.h"
#include "game/enemies/my_enemy.h"
#include "game/enemies/outline.h"
#include "game/enemies/overhead_bar.h"
#include "game/enemies/skeleton_controll.h"

namespace game {

void registerEnemiesComponents() {
  // A new component type needs its header included above and its own add line in this list.
  // ShotIndicator is absent because it is abstract.
  fo::ComponentRegistry::add<EnemiesManager>();
  fo::ComponentRegistry::add<EnemyAIManager>();
  fo::ComponentRegistry::add<bulletForwardMovement>();
  fo::ComponentRegistry::add<skeletonControll>();
  fo::ComponentRegistry::add<EnemyAI>();
  fo::ComponentRegistry::add<MyEnemy>();
  fo::ComponentRegistry::add<KillEnemey>();
  fo::ComponentRegistry::add<LevelEnemySet>();
  fo::ComponentRegistry::add<Outline>();
  fo::ComponentRegistry::add<OverheadBar>();
}

}  // namespace game
