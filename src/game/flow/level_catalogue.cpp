/*
 * Works out scene, enemy count and sniper status from the level number alone; only
 * advanceToNextLevel changes state, the menu's static fields.
 */
#include "game/flow/level_catalogue.h"

#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"

namespace game::levels {

int sceneOfLevel(int level, int fallback) {
  if (level < 1 || level > kLastRoutedLevel) return fallback;
  // Level 8 gives 7 % 7 + 2 = 2, and level 42 gives 41 % 7 + 2 = 8.
  return (level - 1) % kEnvironmentCount + kFirstEnvironment;
}

int nextLevelEnemyCount(int level) {
  switch (level) {
    case 2:
    case 5: return 4;
    case 3:
    case 4:
    case 12: return 5;
    default: return 6;
  }
}

bool isSniperLevel(int level) {
  switch (level) {
    case 5: case 12: case 19: case 26: case 33: case 40: case 47: return true;
    default: return false;
  }
}

int advanceToNextLevel() {
  // Raised first, so both lookups see the new level.
  const int level = ++LevelSelectionShooting::levelNumber;
  MainMenuShooting::totalEnemiesInLevel = nextLevelEnemyCount(level);
  return sceneOfLevel(level, kNextLevelFallback);
}

int gunShopScene() { return sceneOfLevel(LevelSelectionShooting::levelNumber, kGunShopFallback); }

}  // namespace game::levels
