/*
 * Fills a level with its enemies slot by slot: slot i pairs entry i of the mode's template list
 * with spawn point i and, where there is one, route i. At the start the roster first takes over
 * the lists made for the running level, then places a batch of the size the menu holds. Later
 * batches go through the same placing loop. Both callers hand over the batch size in
 * instantiateTotalEnemies, so it must be set before placeBatch runs.
 */
#include "game/enemies/enemies_manager.h"

#include <exception>

#include "game/ads/ads_manager.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/level_enemy_set.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game {

void EnemiesManager::describe(fo::TypeBuilder<EnemiesManager>& t) {
  t.name("EnemiesManager")
      .field("enemies", &EnemiesManager::enemies)
      .field("skeletonArmy", &EnemiesManager::skeletonArmy)
      .field("instantiatePoint", &EnemiesManager::instantiatePoint)
      .field("instantiateTotalEnemies", &EnemiesManager::instantiateTotalEnemies)
      .field("howManyTimesInstantiate", &EnemiesManager::howManyTimesInstantiate)
      .field("routes", &EnemiesManager::routes)
      .op("IndoorAGainInstantiate", &EnemiesManager::IndoorAGainInstantiate);
}

void EnemiesManager::onStart() {
  // Level 21 starts with 2, level 22 with 4; either replaces a value loaded into the field.
  howManyTimesInstantiate = LevelSelectionShooting::levelNumber < kLateLevel ? kEarlyBudget : kLateBudget;
  ins = this;
  // Must come before placeBatch, which reads the lists this call may replace.
  takeLevelSet();
  instantiateTotalEnemies = MainMenuShooting::totalEnemiesInLevel;
  placeBatch();
  // The level must start even when the advert stack is broken.
  try {
    if (_ads_manager* ads = _ads_manager::_instance.get()) ads->hideLargeBanner();
  } catch (const std::exception&) {
  }
}

// A budget of 0 still admits a batch; only a negative one refuses it. The controller's display
// update comes last, after both counts have been raised.
void EnemiesManager::IndoorAGainInstantiate(int instantiateEnemies) {
  if (howManyTimesInstantiate < 0) return;
  gamecontroller* level = gamecontroller::instance.get();
  if (level) gamecontroller::total_ += instantiateEnemies;
  instantiateTotalEnemies = instantiateEnemies;
  if (level) gamecontroller::currentEnemyInLevel += instantiateEnemies;
  placeBatch();
  if (level) level->UpdateTotalEnemies();
}

void EnemiesManager::placeBatch() {
  const bool zombies = MainMenuShooting::modeNum == kZombieMode;
  const std::vector<fo::TemplateRef>& list = zombies ? skeletonArmy : enemies;
  const char* listName = zombies ? "skeletonArmy" : "enemies";
  // Each batch starts again at slot 0, so a reinforcement of 3 uses the first three spawn points
  // once more. A size of 0 or less places nothing.
  for (int i = 0; i < instantiateTotalEnemies; ++i) {
    const auto slot = static_cast<size_t>(i);
    // A level asking for more slots than its scene holds is a content fault
    // the validator should have stopped: the slot is skipped, not the game.
    if (slot >= list.size() || slot >= instantiatePoint.size() || !instantiatePoint[slot]) {
      const bool noTemplate = slot >= list.size();
      fo::log::error("EnemiesManager at ", object().path(), ": level ", LevelSelectionShooting::levelNumber,
                     " slot ", i, " has no ", noTemplate ? listName : "instantiatePoint",
                     " entry; skipped");
      continue;
    }
    if (!list[slot]) continue;
    fo::Object* placed =
        engine().instantiate(list[slot], instantiatePoint[slot]->transform().position(), fo::math::identity());
    // A soldier without a route keeps the waypoints named in its own movementStringPoint.
    if (!placed || slot >= routes.size() || !routes[slot]) continue;
    if (auto* soldier = placed->getComponent<EnemyAIManager>()) soldier->followRoute(*routes[slot]);
  }
}

// Searches breadth first from the roster's own object, so the matching set nearest to it wins.
// Without a match the roster's own lists stay in force.
void EnemiesManager::takeLevelSet() {
  std::vector<fo::Object*> below = {&object()};
  // The list grows while it is walked, and push_back may move its storage; an index survives that
  // where an iterator would not.
  for (size_t i = 0; i < below.size(); ++i) {
    for (fo::Object* c : below[i]->children()) below.push_back(c);
    const auto* set = below[i]->getComponent<LevelEnemySet>();
    if (!set || set->levelNumber != LevelSelectionShooting::levelNumber) continue;
    enemies = set->enemies;
    skeletonArmy = set->skeletonArmy;
    instantiatePoint = set->instantiatePoint;
    routes = set->routes;
    return;
  }
}

}  // namespace game
